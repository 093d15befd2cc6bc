/*
 * Builds an image-only PDF with qpdf. Each page is encoded first, as CCITT Group 4 for binary
 * pages and JPEG otherwise. Its bytes are appended to a spool file, and a page object is added
 * whose image stream reads those bytes back only when qpdf writes the document. encodePage is
 * static and needs no writer state. addEncodedPage accepts only pages made by encodePage. close
 * writes everything through a pipeline into the output file, commits it, then discards the file
 * and drops qpdf and the spool, after which every call returns NYIMGFMT_ERR_STATE.
 */
#include "pdf_writer.h"

#include "decimal_text.h"
#include "page_codecs.h"
#include "page_geometry.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace nyimgfmt::documents {
namespace {

using Object = QPDFObjectHandle;

// Keeps the trailing slash, so "out/a.pdf" gives "out/". A path without a slash gives an empty
// string.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// qpdf's output, sent on to the temporary file of the document.
class OutputFilePipeline final : public Pipeline
{
public:
    // With no next pipeline, this is the end of the chain. finish does nothing because committing
    // the file is left to writeDocument.
    explicit OutputFilePipeline(OutputFile& file) : Pipeline("document", nullptr), m_file(file) {}
    void write(unsigned char const* data, size_t length) override { m_file.write(data, length); }
    void finish() override {}

private:
    OutputFile& m_file;
};

// A page's image stream and what the document says of it.
struct EncodedPdfPage final : EncodedPage
{
    // Copied from the source pixels when the page is encoded, so adding the page later needs no
    // image.
    NyUInt type = 0;
    NyUInt width = 0;
    NyUInt height = 0;
    NyUInt xDpi = 0;
    NyUInt yDpi = 0;
    Bytes stream;
};

// Only RGB pages are DeviceRGB; gray and binary pages are DeviceGray. Binary pages use 1 bit per
// component and the others 8. Width and Height are in pixels.
Object imageDictionary(const EncodedPdfPage& page)
{
    const NyUInt type = page.type;
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/Type", Object::newName("/XObject"));
    dictionary.replaceKey("/Subtype", Object::newName("/Image"));
    dictionary.replaceKey("/Width", Object::newInteger(page.width));
    dictionary.replaceKey("/Height", Object::newInteger(page.height));
    dictionary.replaceKey(
        "/ColorSpace", Object::newName(type == NYBASE_IMGTYPE_RGB ? "/DeviceRGB" : "/DeviceGray"));
    dictionary.replaceKey("/BitsPerComponent",
                          Object::newInteger(type == NYBASE_IMGTYPE_BINARY ? 1 : 8));
    return dictionary;
}

// The page's bits keep 1 for white, which is what CCITTFaxDecode gives with
// BlackIs1 false and DeviceGray draws as white.
void describeEncoding(const EncodedPdfPage& page, Object* filter, Object* parameters)
{
    if (page.type != NYBASE_IMGTYPE_BINARY) {
        *filter = Object::newName("/DCTDecode");
        *parameters = Object::newNull();
        return;
    }
    *filter = Object::newName("/CCITTFaxDecode");
    *parameters = Object::newDictionary();
    // K of -1 selects pure Group 4 coding. Columns and Rows give the image's pixel size.
    parameters->replaceKey("/K", Object::newInteger(-1));
    parameters->replaceKey("/Columns", Object::newInteger(page.width));
    parameters->replaceKey("/Rows", Object::newInteger(page.height));
}

std::string drawImageContent(double width, double height)
{
    // q and Q save and restore the graphics state. The cm matrix scales the image's unit square to
    // width by height points, and Do paints /Im0. A 612 by 792 page gives "612 0 0 792 0 0 cm".
    return "q\n" + decimalText(width) + " 0 0 " + decimalText(height) + " 0 0 cm\n/Im0 Do\nQ\n";
}

Object spooledImage(QPDF& pdf, const EncodedPdfPage& page, std::shared_ptr<SpoolFile> spool,
                    const SpoolRange& range)
{
    Object filter;
    Object parameters;
    describeEncoding(page, &filter, &parameters);
    Object stream = Object::newStream(&pdf);
    stream.replaceDict(imageDictionary(page));
    // The stream is given an already-encoded provider with its filter and parameters. Its bytes
    // are read from the spool only when qpdf writes them, and the provider returns false when the
    // spool cannot be read back. The captured shared_ptr keeps the spool alive for as long as the
    // provider lives.
    stream.replaceStreamData(
        [spool = std::move(spool), range](Pipeline* pipeline, bool, bool) {
            Bytes bytes;
            if (spool->read(range, bytes) != NYBASE_ERR_OK) {
                return false;
            }
            pipeline->write(bytes.data(), bytes.size());
            pipeline->finish();
            return true;
        },
        filter, parameters);
    return stream;
}

Object pageObject(QPDF& pdf, const EncodedPdfPage& page, const Object& image)
{
    // The same width and height fill both the MediaBox and the content stream's matrix, so the
    // image covers exactly the page.
    const double width = pixelsToPoints(page.width, page.xDpi);
    const double height = pixelsToPoints(page.height, page.yDpi);
    Object xObjects = Object::newDictionary();
    xObjects.replaceKey("/Im0", image);
    Object resources = Object::newDictionary();
    resources.replaceKey("/XObject", xObjects);
    Object result = Object::newDictionary();
    result.replaceKey("/Type", Object::newName("/Page"));
    result.replaceKey("/MediaBox", Object::newArray({Object::newInteger(0), Object::newInteger(0),
                                                     Object::newReal(decimalText(width)),
                                                     Object::newReal(decimalText(height))}));
    result.replaceKey("/Resources", resources);
    result.replaceKey("/Contents", Object::newStream(&pdf, drawImageContent(width, height)));
    // The page dictionary is made indirect before it is added as a page.
    return pdf.makeIndirectObject(result);
}

} // namespace

PdfWriter::PdfWriter() = default;

PdfWriter::~PdfWriter() = default;

NyResult PdfWriter::open(const std::string& path, std::unique_ptr<PageWriter>* writer)
{
    std::unique_ptr<PdfWriter> created(new PdfWriter);
    if (const NyResult opened = created->m_file.open(path)) {
        return opened;
    }
    // The spool is shared because every image stream's provider holds a reference to it.
    created->m_spool = std::make_shared<SpoolFile>();
    if (const NyResult spooled = created->m_spool->open(folderOf(path))) {
        return spooled;
    }
    created->m_pdf = std::make_unique<QPDF>();
    // emptyPDF gives qpdf an empty document to which pages are added.
    created->m_pdf->emptyPDF();
    *writer = std::move(created);
    return NYBASE_ERR_OK;
}

NyResult PdfWriter::encodePage(NyImage image, const NyImgFmtSaveInfo& info,
                               std::unique_ptr<EncodedPage>* page)
{
    SourcePixels pixels;
    if (const NyResult prepared = prepareDocumentPage(image, &pixels)) {
        return prepared;
    }
    auto encoded = std::make_unique<EncodedPdfPage>();
    encoded->type = pixels.rows.type;
    encoded->width = pixels.rows.width;
    encoded->height = pixels.rows.height;
    encoded->xDpi = pixels.xDpi;
    encoded->yDpi = pixels.yDpi;
    // jpegQuality applies only to gray and colour pages.
    const NyResult made = pixels.rows.type == NYBASE_IMGTYPE_BINARY
                              ? encodeCcittG4(pixels, &encoded->stream)
                              : encodeJpeg(pixels, info.jpegQuality, &encoded->stream);
    if (made != NYBASE_ERR_OK) {
        return made;
    }
    *page = std::move(encoded);
    return NYBASE_ERR_OK;
}

NyResult PdfWriter::addPage(NyImage image, const NyImgFmtSaveInfo& info)
{
    if (!m_pdf) {
        return NYIMGFMT_ERR_STATE;
    }
    std::unique_ptr<EncodedPage> encoded;
    if (const NyResult made = encodePage(image, info, &encoded)) {
        return made;
    }
    return addEncodedPage(*encoded);
}

NyResult PdfWriter::addEncodedPage(const EncodedPage& encoded)
{
    // Pages made by another writer fail the cast and are refused as invalid arguments, checked
    // before the writer's state.
    const auto* page = dynamic_cast<const EncodedPdfPage*>(&encoded);
    if (page == nullptr) {
        return NYBASE_ERR_INVALIDARG;
    }
    if (!m_pdf) {
        return NYIMGFMT_ERR_STATE;
    }
    SpoolRange range;
    // The bytes are spooled first, so if appending fails no page is added.
    if (const NyResult spooled = m_spool->append(page->stream, range)) {
        return spooled;
    }
    const Object stream = spooledImage(*m_pdf, *page, m_spool, range);
    // false appends the page at the end, so pages keep the order in which they are added.
    QPDFPageDocumentHelper(*m_pdf).addPage(pageObject(*m_pdf, *page, stream), false);
    // close needs this count to be above zero before it writes anything.
    ++m_pageCount;
    return NYBASE_ERR_OK;
}

NyResult PdfWriter::writeDocument()
{
    OutputFilePipeline pipeline(m_file);
    QPDFWriter writer(*m_pdf);
    writer.setOutputPipeline(&pipeline);
    // Generated object streams pack the document's objects into compressed streams.
    writer.setObjectStreamMode(qpdf_o_generate);
    // qpdf reports failures by throwing, including failures in a spool provider; close turns these
    // into results.
    writer.write();
    return m_file.commit();
}

NyResult PdfWriter::close()
{
    if (!m_pdf) {
        return NYIMGFMT_ERR_STATE;
    }
    // Starts as NYIMGFMT_ERR_STATE, so a writer with no pages returns that result.
    NyResult result = NYIMGFMT_ERR_STATE;
    if (m_pageCount > 0) {
        try {
            result = writeDocument();
        } catch (const std::bad_alloc&) {
            result = NYBASE_ERR_OUTOFMEMORY;
        } catch (const std::exception&) {
            result = NYIMGFMT_ERR_WRITE;
        }
    }
    // Runs on every path, after commit when the write succeeded. Resetting m_pdf makes later
    // addPage and close calls return NYIMGFMT_ERR_STATE.
    m_file.discard();
    m_pdf.reset();
    m_spool.reset();
    return result;
}

} // namespace nyimgfmt::documents
