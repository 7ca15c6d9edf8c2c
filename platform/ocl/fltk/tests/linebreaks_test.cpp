/*
 * Checks the mapping of CR LF line breaks between core text and widget text, for whole texts both
 * ways and for positions.
 */
#include "linebreaks.h"

#include <gtest/gtest.h>

TEST(LineBreaks, CoreTextAndWidgetTextMapBothWays) {
    const struct {
        std::string core;
        std::string widget;
    } cases[] = {
        {"", ""},
        {"one", "one"},
        {"one\r\ntwo", "one\ntwo"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"\r\n\r\n", "\n\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toWidgetText(c.core), c.widget);
        // toCoreText must turn every LF back into CR LF, so each case holds CR LF breaks only.
        EXPECT_EQ(toCoreText(c.widget), c.core);
    }
    EXPECT_EQ(toWidgetText("a\rb\r"), "a\nb\n");  // a lone CR breaks the line as well
}

TEST(LineBreaks, PositionsSkipTheCarriageReturns) {
    const std::string core = "ab\r\ncd\r\n";
    const std::string widget = "ab\ncd\n";
    const struct {
        std::size_t core, widget;
    } cases[] = {{0, 0}, {2, 2}, {4, 3}, {6, 5}, {8, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(toWidgetPosition(core, c.core), c.widget) << c.core;
        EXPECT_EQ(toCorePosition(widget, c.widget), c.core) << c.widget;
    }
    EXPECT_EQ(toWidgetPosition(core, 3), 2u);   // between CR and LF: the line's end
    EXPECT_EQ(toWidgetPosition(core, 99), 6u);  // beyond the end: the end
    EXPECT_EQ(toCorePosition(widget, 99), 8u);
}
