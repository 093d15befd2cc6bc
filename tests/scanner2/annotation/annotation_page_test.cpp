// The page types the annotation editor takes and gives back, and the pixels
// wrapped both ways.
#include "annotation_page.h"
#include "test_images.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using nytest::Image;

Image makePage(NyUInt type, NyUInt width, NyUInt height)
{
    NyImage page = nullptr;
    NyBase_CreateImage(width, height, type, NYBASE_IMGORIGIN_TOP, &page);
    return Image(page);
}

TEST(AnnotationPage, TypesAndFormatsBothWays)
{
    struct Row
    {
        NyUInt type;
        QImage::Format format;
        NyUInt back;
    };
    const Row rows[] = {
        {NYBASE_IMGTYPE_BINARY, QImage::Format_Mono, NYBASE_IMGTYPE_BINARY},
        {NYBASE_IMGTYPE_GRAY, QImage::Format_Grayscale8, NYBASE_IMGTYPE_GRAY},
        {NYBASE_IMGTYPE_RGB, QImage::Format_RGB888, NYBASE_IMGTYPE_RGB},
        {NYBASE_IMGTYPE_RGBA, QImage::Format_RGBA8888, NYBASE_IMGTYPE_RGBA},
        {NYBASE_IMGTYPE_BGR, QImage::Format_Invalid, 0},
        {NYBASE_IMGTYPE_BGRA, QImage::Format_Invalid, 0},
        {0, QImage::Format_Invalid, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(annotation_page::editorFormatOf(row.type), row.format) << "type " << row.type;
        EXPECT_EQ(annotation_page::pageTypeOf(row.format), row.back) << "type " << row.type;
    }
    EXPECT_EQ(annotation_page::pageTypeOf(QImage::Format_RGB32), 0u);
    EXPECT_EQ(annotation_page::pageTypeOf(QImage::Format_ARGB32), 0u);
}

TEST(AnnotationPage, ThePageIsWrappedWithoutACopy)
{
    const Image grey = makePage(NYBASE_IMGTYPE_GRAY, 5, 3);
    NyByte* data = nullptr;
    NyBase_GetImageData(grey.get(), &data);
    data[1] = 77;

    const QImage wrapped = annotation_page::wrapPage(grey.get());
    ASSERT_EQ(wrapped.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(wrapped.size(), QSize(5, 3));
    EXPECT_EQ(wrapped.constBits(), data);
    EXPECT_EQ(qGray(wrapped.pixel(1, 0)), 77);
}

TEST(AnnotationPage, ASetBitIsWhite)
{
    const Image binary = makePage(NYBASE_IMGTYPE_BINARY, 16, 2);
    NyByte* data = nullptr;
    NyBase_GetImageData(binary.get(), &data);
    data[0] = 0x80;
    const QImage wrapped = annotation_page::wrapPage(binary.get());
    ASSERT_EQ(wrapped.format(), QImage::Format_Mono);
    EXPECT_EQ(wrapped.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(wrapped.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(AnnotationPage, OtherTypesAreNotWrapped)
{
    EXPECT_TRUE(annotation_page::wrapPage(makePage(NYBASE_IMGTYPE_BGR, 4, 4).get()).isNull());
    EXPECT_TRUE(annotation_page::wrapPage(nullptr).isNull());
}

TEST(AnnotationPage, TheEditedImageBecomesATopDownPage)
{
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
    NyBase_GetImagePixel(page.get(), 6, 3, &pixel);
    EXPECT_EQ(pixel.r, 200);
    EXPECT_EQ(pixel.g, 100);
    EXPECT_EQ(pixel.b, 50);

    QImage other(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(annotation_page::wrapEdited(other), nullptr);
    QImage none;
    EXPECT_EQ(annotation_page::wrapEdited(none), nullptr);
}

} // namespace
