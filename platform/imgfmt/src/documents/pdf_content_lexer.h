// The operators of a PDF content stream that decide how deep its drawing
// saves the graphics state, and those that name what it draws besides its own
// content (forms, patterns, fonts, graphics states), found as the stream's
// bytes pass through: the stream is never held whole, so a content of many
// megabytes costs a few bytes to look at. Strings, comments and inline image
// data hide what looks like operators inside them, as they do from the
// renderer.
#ifndef NYIMGFMT_DOCUMENTS_PDF_CONTENT_LEXER_H
#define NYIMGFMT_DOCUMENTS_PDF_CONTENT_LEXER_H

#include <qpdf/Pipeline.hh>

#include <cstddef>
#include <exception>
#include <string>

namespace nyimgfmt::documents {

// The resources a content names that may draw another content: an XObject
// (Do: a form), a pattern (scn, SCN: a tiling pattern), a font (Tf: a Type 3
// font's glyphs) and a graphics state (gs: its soft mask and its font).
enum class NamedResource
{
    XObject,
    Pattern,
    Font,
    GraphicsState,
};
constexpr size_t kNamedResourceKinds = 4;

// Each answers whether the lexer should read on.
class ContentOperators
{
public:
    virtual ~ContentOperators() = default;
    virtual bool save() = 0;    // q
    virtual bool restore() = 0; // Q
    // The resource an operator names ("/Fm1"); empty for a name the lexer
    // could not keep or read for certain.
    virtual bool use(NamedResource kind, const std::string& name) = 0;
};

class ContentLexer final : public Pipeline
{
public:
    // Thrown out of write() once the operators asked to stop, so that the
    // rest of the stream is not even decoded.
    struct Stopped : std::exception
    {
    };

    explicit ContentLexer(ContentOperators& operators);

    void write(unsigned char const* data, size_t length) override;
    // The end of each stream of a content ends the token it is in; the
    // streams of a page's content follow each other like one stream.
    void finish() override;

private:
    enum class State
    {
        Between,
        Comment,
        Name,
        NameEscape,
        Regular,
        LiteralString,
        LiteralEscape,
        AfterLess,
        HexString,
        InlineImageData,
    };

    // False once the operators asked to stop.
    bool take(unsigned char byte);
    void keepNameByte(unsigned char byte);
    void endName();
    // consumed: byte, which ended the operator, was taken along with it.
    bool endOperator(unsigned char byte, bool* consumed);
    bool operate();

    ContentOperators& m_operators;
    State m_state = State::Between;
    bool m_stopped = false;
    std::string m_token;         // the name or the operator being read
    bool m_tokenUnclear = false; // too long to keep, or a name with a stray '#'
    unsigned m_escapeValue = 0;
    int m_escapeDigits = 0;
    size_t m_stringNesting = 0;
    std::string m_lastName; // the last operand, when it is a name
    bool m_lastOperandIsName = false;
    bool m_lastNameUnclear = false;
    // The name before a number as the last two operands, as Tf takes them.
    std::string m_nameBeforeNumber;
    bool m_nameBeforeNumberKept = false;
    bool m_nameBeforeNumberUnclear = false;
    bool m_inImageDictionary = false; // between BI and ID
    int m_imageEndProgress = 0;       // through blank, E, I of the end of inline image data
};

} // namespace nyimgfmt::documents

#endif // NYIMGFMT_DOCUMENTS_PDF_CONTENT_LEXER_H
