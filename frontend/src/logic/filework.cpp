#include "filework.h"

#include <vector>

#include "filelines.h"
#include "fileformat.h"
#include "filenames.h"
#include "filewriting.h"
#include "icons.h"
#include "os2/process.h"
#include "os2/tempfolder.h"
#include "os2/textstream.h"
#include "rexxheader.h"

namespace {

constexpr const char* kCannotOpen = "Can't open file";
constexpr const char* kCannotSaveTemp = "Can't save temp file";
constexpr const char* kCannotUseTemp = "Can't use temp folder";
constexpr const char* kNotCommandFile = "Not a Kavrunloader file";
constexpr const char* kNotSettingsFile = "Not a Kavrun conf file";
constexpr const char* kTempFileName = "kv.cmd";
constexpr const char* kNulInLine = " holds a NUL byte: the file is not loaded";  // after "Line 12"

// True when the file was read; false with the message shown.
bool readOk(const ReadOutcome& read, const std::string& path, const char* notOurs, Dialogue& dialogue) {
    switch (read.status) {
    case FileRead::Read: return true;
    case FileRead::CannotOpen:
        dialogue.inform(fileFailure(kCannotOpen, path, os2::errorText(read.error)));
        break;
    case FileRead::LineTooLong: dialogue.inform(notOurs); break;
    }
    return false;
}

// True when the file was written; false with the heading, the file and the reason shown.
bool writtenOk(const os2::WriteResult& written, const char* heading, const std::string& path,
               Dialogue& dialogue) {
    if (!written) dialogue.inform(fileFailure(heading, path, os2::errorText(written.error)));
    return static_cast<bool>(written);
}

// The file is scanned for its marker first, holding none of it, so that a file of another kind
// costs no memory; only then are its lines taken into the texts. A NUL ends the load: an editor
// would cut its text there, and REXX stops reading at it.
bool splitFile(const std::string& path, const FileScan& scan, FileSplit& split, const char* notOurs,
               Dialogue& dialogue) {
    if (!readOk(scan, path, notOurs, dialogue)) return false;
    if (scan.found == Found::nowhere) {
        dialogue.inform(notOurs);
        return false;
    }
    std::size_t lineNumber = 0;
    bool nul = false;
    const ReadOutcome read = readFileLines(path, [&](std::string_view line) {
        ++lineNumber;
        nul = line.find('\0') != std::string_view::npos;
        if (!nul) split.add(line);
        return !nul;
    });
    if (!readOk(read, path, notOurs, dialogue)) return false;
    if (nul) dialogue.inform("Line " + std::to_string(lineNumber) + kNulInLine);
    return !nul;
}

// The content to save at the path, or nothing when the save is refused (the message shown).
std::optional<std::string> commandFileContent(const std::string& path, const EditorTexts& texts,
                                              Dialogue& dialogue) {
    if (!fitsCommandLine(path)) {
        dialogue.inform(kCommandFilePathRefused);
        return std::nullopt;
    }
    const FileTexts file{texts.header.wholeText(), texts.settings.wholeText(), texts.autoexec.wholeText(),
                         texts.afterEndLine};
    if (auto refusal = commandFileRefusal(file)) {
        dialogue.inform(*refusal);
        return std::nullopt;
    }
    return composeCommandFile(file);
}

std::string orSystemFolder(const std::string& temporaryDirectory) {
    return temporaryDirectory.empty() ? os2::kSystemTemporaryFolder : temporaryDirectory;
}

// The folder for the temporary directory, as the loader takes it; nothing, with the heading, the
// folder and the reason shown, when the folder is refused.
std::optional<std::string> temporaryFolder(const std::string& temporaryDirectory, const char* heading,
                                           Dialogue& dialogue) {
    const os2::TemporaryFolder folder = os2::useTemporaryFolder(orSystemFolder(temporaryDirectory));
    if (folder.usable()) return folder.path;
    dialogue.inform(fileFailure(heading, folder.path, folder.refusal));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> saveCommandFile(const std::string& chosenPath, const EditorTexts& texts,
                                           Dialogue& dialogue, const std::string& iconFile) {
    const std::string path = withExtension(chosenPath, ".cmd");
    const auto content = commandFileContent(path, texts, dialogue);
    if (!content) return std::nullopt;
    const IconCopy icon = iconCopyBeside(iconFile, path);
    std::vector<std::string> replaced{path};
    if (icon == IconCopy::replace) replaced.push_back(iconBeside(path));
    if (confirmOverwrite(replaced, dialogue)) return std::nullopt;
    if (!writtenOk(writeUserFile(path, *content), kCannotOpen, path, dialogue)) return std::nullopt;
    if (icon != IconCopy::none) copyIconBeside(iconFile, path, dialogue);
    return path;
}

std::optional<std::string> saveTempCommandFile(const std::string& temporaryDirectory,
                                               const EditorTexts& texts, Dialogue& dialogue) {
    // Refused texts leave no private subfolder behind; its name adds nothing that a path may not hold.
    const auto content =
        commandFileContent(os2::joinPath(orSystemFolder(temporaryDirectory), kTempFileName), texts, dialogue);
    if (!content) return std::nullopt;
    const auto folder = temporaryFolder(temporaryDirectory, kCannotSaveTemp, dialogue);
    if (!folder) return std::nullopt;
    const std::string path = os2::joinPath(*folder, kTempFileName);
    if (writtenOk(writeSharedFile(path, *content), kCannotSaveTemp, path, dialogue)) return path;
    return std::nullopt;
}

// Only the header is read: the lines after it are the emulator's, and the file may be large.
std::string runTemporaryDirectory(const std::string& commandFile) {
    const FileScan scan = scanCommandFile(commandFile);
    CommandFileSplit split(scan.found == Found::atLineStart);
    if (scan.status == FileRead::Read && scan.found != Found::nowhere) {
        readFileLines(commandFile, [&split](std::string_view line) {
            split.add(line);
            return !split.headerWhole();
        });
    }
    const std::optional<std::string> stored = parseRexxHeader(split.texts().header).tempDirectory;
    return stored && !stored->empty() ? *stored : os2::temporaryFolderFromEnvironment();
}

bool checkTemporaryFolder(const std::string& temporaryDirectory, Dialogue& dialogue) {
    return temporaryFolder(temporaryDirectory, kCannotUseTemp, dialogue).has_value();
}

std::optional<std::string> saveSettingsFile(const std::string& chosenPath, const EditorTexts& texts,
                                            Dialogue& dialogue) {
    const std::string path = withExtension(chosenPath, ".conf");
    if (confirmOverwrite({path}, dialogue)) return std::nullopt;
    const std::string content = composeSettingsFile(texts.settings.wholeText(), texts.autoexec.wholeText());
    if (writtenOk(writeUserFile(path, content), kCannotOpen, path, dialogue)) return path;
    return std::nullopt;
}

bool loadCommandFile(const std::string& path, const EditorTexts& texts, Dialogue& dialogue) {
    const FileScan scan = scanCommandFile(path);
    CommandFileSplit split(scan.found == Found::atLineStart);
    if (!splitFile(path, scan, split, kNotCommandFile, dialogue)) return false;
    // One change per editor, however long the text; every line, the last too, has its line end,
    // so a save writes back the lines read and nothing more.
    texts.header.replaceAll(std::move(split.texts().header));
    texts.settings.replaceAll(std::move(split.texts().settings));
    texts.autoexec.replaceAll(std::move(split.texts().autoexec));
    texts.afterEndLine = std::move(split.texts().afterEndLine);
    return true;
}

std::optional<LoadedSections> loadSettingsFile(const std::string& path, const EditorTexts& texts,
                                               Dialogue& dialogue) {
    SettingsFileSplit split;
    if (!splitFile(path, scanSettingsFile(path), split, kNotSettingsFile, dialogue)) return std::nullopt;
    FileTexts& loaded = split.texts();
    const LoadedSections sections{holdsMountSection(loaded.autoexec), holdsProgramSection(loaded.autoexec)};
    texts.settings.replaceAll(std::move(loaded.settings));
    texts.autoexec.replaceAll(std::move(loaded.autoexec));
    return sections;
}
