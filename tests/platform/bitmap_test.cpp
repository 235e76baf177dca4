// Pictures by name: any spelling of a built-in name finds it, and a name that is not built in,
// or one that would reach outside the pictures, fails clearly instead of giving an empty picture.
#include "platform/bitmap.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tessel;

TEST(Bitmap, LoadsABuiltInPictureByNameInAnyLetterCase) {
    for (const char* name : {"Button", "BUTTON", "button", "bUtToN"}) {
        TBitmap bitmap;
        bitmap.LoadFromResourceName(name);
        EXPECT_EQ(bitmap.Size().Width, 40) << name;
        EXPECT_EQ(bitmap.Size().Height, 40) << name;
        EXPECT_EQ(bitmap.Picture().format(), QImage::Format_RGB32) << name;
        EXPECT_EQ(bitmap.Name(), QString(name));
    }
}

TEST(Bitmap, ANameThatIsNotBuiltInFailsNamingIt) {
    for (const char* name :
         {"Missing", "", "Or10", "../pictures/UP", ":/bitmaps/UP.bmp", "UP.bmp", "U P"}) {
        TBitmap bitmap;
        try {
            bitmap.LoadFromResourceName(name);
            ADD_FAILURE() << "\"" << name << "\" loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + name + "\""),
                      std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(bitmap.Picture().isNull()) << name;
    }
}
