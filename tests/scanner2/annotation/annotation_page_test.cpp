// The annotation editor's image given back as a page without copying.
#include "annotation_page.h"
#include "test_images.h"

#include <gtest/gtest.h>

namespace {

using nytest::Image;

TEST(AnnotationPage, TheEditedImageBecomesATopDownPage)
{
    // Seven RGB888 pixels take 21 bytes, which Qt pads to 24 per line. widthStep must therefore
    // follow bytesPerLine rather than width times three.
    QImage edited(7, 4, QImage::Format_RGB888);
    edited.fill(QColor(10, 20, 30));
    edited.setPixelColor(6, 3, QColor(200, 100, 50));
    const Image page(annotation_page::wrapEdited(edited));
    ASSERT_NE(page, nullptr);
    NyImageInfo info{};
    NyBase_GetImageInfo(page.get(), &info);
    EXPECT_EQ(info.width, 7u);
    EXPECT_EQ(info.height, 4u);
    EXPECT_EQ(info.type, NyUInt(NYBASE_IMGTYPE_RGB));
    EXPECT_EQ(info.widthStep, NyUInt(edited.bytesPerLine()));
    EXPECT_EQ(info.origin, NyUInt(NYBASE_IMGORIGIN_TOP));
    NyImagePixel pixel{};
    // The last pixel of the last row has its own colour, which shows the rows are not flipped.
    NyBase_GetImagePixel(page.get(), 6, 3, &pixel);
    EXPECT_EQ(pixel.r, 200);
    EXPECT_EQ(pixel.g, 100);
    EXPECT_EQ(pixel.b, 50);

    // Only RGB888 is wrapped; another format or a null image gives nullptr.
    QImage other(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(annotation_page::wrapEdited(other), nullptr);
    QImage none;
    EXPECT_EQ(annotation_page::wrapEdited(none), nullptr);
}

} // namespace
