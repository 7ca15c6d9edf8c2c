/*
 * Checks what a resource handle tells: the own library's handle is 0, a library opened twice by
 * name gives one handle, and one id loads one icon per library.
 */
#include "ocl/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(Resources, HandlesNameTheirLibraryKindAndId) {
    const IResourceLibrary own;
    const IDynamicLinkLibrary library("KVRES");
    EXPECT_EQ(own.handle(), 0u);
    EXPECT_NE(library.handle(), 0u);
    EXPECT_EQ(IDynamicLinkLibrary("KVRES").handle(), library.handle());

    const IPointerHandle frameIcon = own.loadIcon(255);
    EXPECT_TRUE(frameIcon.isValid());
    EXPECT_EQ(own.loadIcon(255), frameIcon);
    EXPECT_NE(library.loadIcon(255), frameIcon);

    const auto named = IResourceLibrary::resourceOf(own.loadBitmap(257));
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->kind, IResourceId::Kind::bitmap);
    EXPECT_EQ(named->id, 257u);
    EXPECT_TRUE(named->libraryName.isEmpty());
    EXPECT_FALSE(IResourceLibrary::resourceOf(IPointerHandle()).has_value());
    // The icon's handle value, passed as a bitmap handle, yields no resource, so the handle's type
    // counts as well as its value.
    EXPECT_FALSE(IResourceLibrary::resourceOf(IBitmapHandle(frameIcon.asUnsigned())).has_value());
}

}  // namespace
