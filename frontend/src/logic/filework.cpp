#include "filework.h"

#include <filesystem>

#include "filelines.h"
#include "fileformat.h"
#include "filenames.h"
#include "filewriting.h"
#include "startup.h"
#include "os2/process.h"

namespace {

constexpr const char* kCannotOpen = "Can't open file";
constexpr const char* kCannotSaveTemp = "Can't save temp file";
constexpr const char* kNotCommandFile = "Not a Kavrunloader file";
constexpr const char* kNotSettingsFile = "Not a Kavrun conf file";
constexpr const char* kOverwrite = "Overwrite existing file?";
constexpr const char* kTempFileName = "kv.cmd";
constexpr const char* kCommandClosing = "";
constexpr const char* kSettingsClosing = " ";

// True when the save may go on: no file is there, or the user said Yes.
bool mayReplace(const std::string& path, Dialogue& dialogue) {
    std::error_code error;
    return !std::filesystem::exists(path, error) || dialogue.confirm(kOverwrite);
}

// One change per editor, however long the text: the lines, then the closing line.
void replaceLines(EditorText& editor, const std::vector<std::string>& lines, const std::string& closing) {
    editor.removeAll();
    if (!lines.empty()) {
        std::string whole;
        for (const std::string& line : lines) whole.append(line).append("\r\n");
        whole.resize(whole.size() - 2);
        editor.addLineAsLast(whole);
    }
    editor.addLineAsLast(closing);
}

// The file's lines, or nothing with the message shown.
std::optional<std::vector<std::string>> linesOf(const std::string& path, const char* notOurs,
                                                Dialogue& dialogue) {
    FileLines file = readFileLines(path);
    switch (file.status) {
    case FileRead::Read: return std::move(file.lines);
    case FileRead::CannotOpen: dialogue.inform(kCannotOpen); return std::nullopt;
    case FileRead::LineTooLong: dialogue.inform(notOurs); return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> commandFileContent(const EditorTexts& texts, Dialogue& dialogue) {
    const std::string header = texts.header.wholeText();
    const std::string settings = texts.settings.wholeText();
    const std::string autoexec = texts.autoexec.wholeText();
    if (auto refusal = commandFileRefusal(header, settings, autoexec)) {
        dialogue.inform(*refusal);
        return std::nullopt;
    }
    return composeCommandFile(header, settings, autoexec);
}

}  // namespace

std::optional<std::string> saveCommandFile(const std::string& chosenPath, const EditorTexts& texts,
                                           Dialogue& dialogue) {
    const std::string path = baseName(chosenPath) + ".cmd";
    const auto content = commandFileContent(texts, dialogue);
    if (!content || !mayReplace(path, dialogue)) return std::nullopt;
    if (writeUserFile(path, *content)) return path;
    dialogue.inform(kCannotOpen);
    return std::nullopt;
}

std::optional<std::string> saveTempCommandFile(const std::string& temporaryDirectory,
                                               const EditorTexts& texts, Dialogue& dialogue) {
    const std::string directory =
        temporaryDirectory.empty() ? kSystemTemporaryDirectory : temporaryDirectory;
    const std::string path = os2::joinPath(directory, kTempFileName);
    const auto content = commandFileContent(texts, dialogue);
    if (!content) return std::nullopt;
    if (writeSharedFile(path, *content)) return path;
    dialogue.inform(kCannotSaveTemp);
    return std::nullopt;
}

std::optional<std::string> saveSettingsFile(const std::string& chosenPath, const EditorTexts& texts,
                                            Dialogue& dialogue) {
    const std::string path = baseName(chosenPath) + ".conf";
    if (!mayReplace(path, dialogue)) return std::nullopt;
    if (writeUserFile(path, composeSettingsFile(texts.settings.wholeText(), texts.autoexec.wholeText())))
        return path;
    dialogue.inform(kCannotOpen);
    return std::nullopt;
}

bool loadCommandFile(const std::string& path, const EditorTexts& texts, Dialogue& dialogue) {
    const auto lines = linesOf(path, kNotCommandFile, dialogue);
    if (!lines) return false;
    const auto split = splitCommandFile(*lines);
    if (!split) {
        dialogue.inform(kNotCommandFile);
        return false;
    }
    replaceLines(texts.header, split->header, kCommandClosing);
    replaceLines(texts.settings, split->settings, kCommandClosing);
    replaceLines(texts.autoexec, split->autoexec, kCommandClosing);
    return true;
}

std::optional<LoadedSections> loadSettingsFile(const std::string& path, const EditorTexts& texts,
                                               Dialogue& dialogue) {
    const auto lines = linesOf(path, kNotSettingsFile, dialogue);
    if (!lines) return std::nullopt;
    const auto split = splitSettingsFile(*lines);
    if (!split) {
        dialogue.inform(kNotSettingsFile);
        return std::nullopt;
    }
    replaceLines(texts.settings, split->settings, kSettingsClosing);
    replaceLines(texts.autoexec, split->autoexec, kSettingsClosing);
    return LoadedSections{holdsMountSection(split->autoexec), holdsProgramSection(split->autoexec)};
}
