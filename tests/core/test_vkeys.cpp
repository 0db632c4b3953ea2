#include "core/vkeys.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

struct NameCase {
    int vk;
    const char* name;
};

TEST(VirtualKeyNames, NamesThePlayerSees) {
    const NameCase cases[] = {
        {0x41, "A"},           {0x51, "Q"},        {0x5A, "Z"},
        {0x30, "0"},           {0x39, "9"},        {0x60, "Num 0"},
        {0x61, "Num 1"},       {0x69, "Num 9"},    {0x6A, "Num *"},
        {0x6B, "Num +"},       {0x6D, "Num -"},    {0x6E, "Num ."},
        {0x6F, "Num /"},       {0x70, "F1"},       {0x7B, "F12"},
        {0x87, "F24"},         {0x2D, "Insert"},   {0x2E, "Delete"},
        {0x24, "Home"},        {0x23, "End"},      {0x21, "Page Up"},
        {0x22, "Page Down"},   {0x20, "Space"},    {0x0D, "Enter"},
        {0x1B, "Esc"},         {0x08, "Backspace"}, {0x09, "Tab"},
        {0x25, "Left"},        {0x26, "Up"},       {0x27, "Right"},
        {0x28, "Down"},        {0xBA, ";"},        {0xBF, "/"},
        {0xDC, "\\"},          {0xDE, "'"},        {0x90, "Num Lock"},
        {0xA2, "Left Ctrl"},   {0xA5, "Right Alt"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(vkName(c.vk), c.name) << "vk " << c.vk;
}

TEST(VirtualKeyNames, NoKeyIsBlankAndUnknownCodesShowTheirNumber) {
    EXPECT_EQ(vkName(0), "");
    EXPECT_EQ(vkName(0x07), "Key 7");
    EXPECT_EQ(vkName(0x40), "Key 64");  // between the digits and the letters
    EXPECT_EQ(vkName(300), "Key 300");
    EXPECT_EQ(vkName(-1), "Key -1");
}

}  // namespace
}  // namespace kf
