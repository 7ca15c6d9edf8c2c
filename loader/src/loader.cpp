#include "loader.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>

#include "os2/process.h"
#include "os2/profile.h"
#include "os2/textstream.h"

namespace kvldr {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = "KAVRUN_CONF";

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::string temporaryDirectory() {
    for (const char* name : {"TEMP", "TMP", "TMPDIR"})
        if (auto value = environmentValue(name)) return *value;
    return "/tmp";
}

std::optional<std::string> emulatorDirectory() {
    if (auto value = environmentValue("KAVRUNDIR")) return value;
    auto location = PrfQueryProfileString(HINI_USERPROFILE, "Kavrun", "Location");
    if (location && location->empty()) return std::nullopt;
    return location;
}

bool isMarkerLine(const std::string& line) {
    if (line.size() < kMarker.size()) return false;
    for (std::size_t i = 0; i < kMarker.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != kMarker[i]) return false;
    return true;
}

// Settled before anything else so a relative value means the directory the loader was started in.
std::string absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

class Run {
public:
    Run(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    ExitStatus fail(const std::string& cause) {
        out_ << "kvldr - Kavrun loader\nHas to be called from within a cmd file\n";
        err_ << "kvldr: " << cause << '\n';
        return Failed;
    }

    ExitStatus operator()(const std::vector<std::string>& arguments) {
        if (arguments.empty()) return fail("no command file given");
        std::string commandFile = arguments.front();
        if (!fs::is_regular_file(commandFile)) commandFile += ".cmd";
        os2::TextReader in(commandFile);
        if (!in.isOpen()) return fail("cannot open command file " + commandFile);

        const std::string confPath = os2::joinPath(absolute(temporaryDirectory()), "kv.conf");
        os2::TextFileWriter conf(confPath);
        if (!conf.isOpen()) return fail("cannot create " + confPath);

        os2::TextLine line;
        bool found = false;
        while (!found && in.readLine(line)) found = isMarkerLine(line.text);
        if (in.failed()) return fail("cannot read " + commandFile);
        if (!found) {
            conf.commit();  // an empty kv.conf, as after every run that finds nothing to copy
            return fail("no line beginning with KAVRUN_CONF in " + commandFile);
        }

        auto directory = emulatorDirectory();
        if (!directory) {
            conf.commit();
            return fail("the emulator's directory is unknown: set KAVRUNDIR or locate Kavrun in the front end");
        }
        const std::string emulatorDir = absolute(*directory);

        while (in.readLine(line)) conf.writeLine(line);
        if (in.failed()) return fail("cannot read " + commandFile);
        if (!conf.commit()) return fail("cannot write " + confPath);

        const std::string program = os2::joinPath(emulatorDir, "kavrun.exe");
        if (!os2::startProgram(program, {"-conf", confPath}, emulatorDir)) {
            err_ << "kvldr: cannot start " << program << '\n';
            return StartFailed;
        }
        return Started;
    }

private:
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace

ExitStatus runLoader(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    return Run(out, err)(arguments);
}

}  // namespace kvldr
