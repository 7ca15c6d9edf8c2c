// The user profile: one INI file of applications, keys and text values, shared by the
// front end and the loader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace os2 {

// The most text a profile may hold, in bytes, each line end counted as one: a larger file is
// refused (see kProfileTooLarge) once that much has been read, never held whole. An entry needs a
// few dozen bytes; the bound keeps a runaway file from taking the memory.
inline constexpr std::size_t kMaxProfileSize = std::size_t{1} << 20;
// The readError() of a profile over kMaxProfileSize.
inline constexpr int kProfileTooLarge = -2;
// The writeError() of a profile that is no text of single bytes: rewritten, with a CR before each
// line feed and the entry in ASCII, it would be garbled, so it never is. Reading it stays as it was.
inline constexpr int kProfileHoldsNul = -3;
inline constexpr int kProfileIsUtf16 = -4;  // it begins with a UTF-16 byte order mark
// Bytes follow the Ctrl-Z that ends the text (a Ctrl-Z as the last byte is dropped): a rewrite of
// the text read would lose them. Reading stays as it was, up to the Ctrl-Z.
inline constexpr int kProfileGoesOnAfterCtrlZ = -5;
// The reason for a readError() or writeError() in words: os2::errorText's, or one of the above.
std::string profileErrorText(int error);

// $USER_INI when set, else $XDG_CONFIG_HOME/kavrun/user.ini (config home defaulting to ~/.config).
std::filesystem::path userProfilePath();

// Application and key names are matched ignoring letter case; values keep theirs and lose the
// blanks around them. Carriage returns ending a line are no part of it. A UTF-8 byte order mark
// before the first line is skipped; the first Ctrl-Z ends the text, as in a text-mode file. A file
// that cannot be read (see readError) reads as empty.
// Every call reads the file anew, so two programs sharing it see each other's writes.
class ProfileFile {
public:
    explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

    std::optional<std::string> query(std::string_view app, std::string_view key) const;
    bool containsApplication(std::string_view app) const;
    // Adds or replaces the value, as a user's file is replaced (os2/userfile.h); an entry that
    // holds the value already leaves the file untouched. False when it cannot be read or
    // written (see writeError), or when a name or the value holds a line break the file could not
    // keep.
    bool write(std::string_view app, std::string_view key, std::string_view value);
    // Why a write that changes the file is refused before anything is written: readError(),
    // kProfileHoldsNul, kProfileIsUtf16 or kProfileGoesOnAfterCtrlZ; 0 when none stands in its way.
    int writeError() const;
    // Why the file cannot be read (see os2::TextReader::error), or kProfileTooLarge; 0 when it
    // can, or when it does not exist, which reads as an empty profile.
    int readError() const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace os2

// The platform's entry point, as the loader calls it. The platform fills a C string, so the value
// comes up to its first NUL.
using HINI = int;
inline constexpr HINI HINI_USERPROFILE = -1;
std::optional<std::string> PrfQueryProfileString(HINI profile, std::string_view app, std::string_view key);
