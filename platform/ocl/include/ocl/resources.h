// Icons and bitmaps as handles. A handle names a resource (library, kind, id); the drawing
// side turns it into an image. A null handle names nothing and shows nothing.
#pragma once

#include "ocl/istring.h"

#include <optional>

template <class Tag>
class IHandleOf {
public:
    IHandleOf() = default;
    explicit IHandleOf(unsigned long value) : value_(value) {}
    unsigned long asUnsigned() const { return value_; }
    bool isValid() const { return value_ != 0; }
    friend bool operator==(const IHandleOf&, const IHandleOf&) = default;

private:
    unsigned long value_ = 0;
};

using IPointerHandle = IHandleOf<struct IPointerTag>;
using IBitmapHandle = IHandleOf<struct IBitmapTag>;

struct IResourceId {
    enum class Kind { icon, bitmap };
    IString libraryName;  // empty: the program's own resources
    Kind kind;
    unsigned long id;
};

// The program's own resources (handle 0), or with a name those of a dynamic-link library.
class IResourceLibrary {
public:
    IResourceLibrary() = default;
    virtual ~IResourceLibrary() = default;

    unsigned long handle() const { return handle_; }
    const IString& name() const { return name_; }
    IPointerHandle loadIcon(unsigned long iconId) const;
    IBitmapHandle loadBitmap(unsigned long bitmapId) const;

    // What a handle made by any library names; none for handles made elsewhere.
    static std::optional<IResourceId> resourceOf(IPointerHandle icon);
    static std::optional<IResourceId> resourceOf(IBitmapHandle bitmap);

protected:
    explicit IResourceLibrary(IString name);

private:
    IString name_;
    unsigned long handle_ = 0;
};

class IDynamicLinkLibrary : public IResourceLibrary {
public:
    enum ESearchLocation { searchSystemPath, searchApplicationDirectory };
    // Libraries are found by name only: the same name gives the same handle.
    explicit IDynamicLinkLibrary(const char* name, ESearchLocation = searchSystemPath)
        : IResourceLibrary(IString(name)) {}
};
