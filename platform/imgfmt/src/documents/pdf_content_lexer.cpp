/*
 * Tokenises a PDF content stream one byte at a time with a state machine, so a token may be split
 * across write() calls at any point. Names and short regular tokens collect in m_token. A regular
 * token starting with a digit, sign or point is a number and only records a name-then-number pair;
 * any other regular token is an operator passed to operate(), which reports q, Q and
 * resource-naming operators to ContentOperators. Inline image data is skipped until EI. Once a
 * callback answers false, take() stops and write() throws Stopped.
 */
#include "pdf_content_lexer.h"

namespace nyimgfmt::documents {
namespace {

// Real names are a few dozen bytes; a longer one is not kept.
constexpr size_t kMaxKeptName = 4096;
// The operators that matter are one to three letters.
constexpr size_t kMaxKeptOperator = 3;

bool isBlank(unsigned char byte)
{
    // NUL counts as white space along with the usual blanks.
    return byte == 0 || byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

bool isDelimiter(unsigned char byte)
{
    switch (byte) {
    case '(':
    case ')':
    case '<':
    case '>':
    case '[':
    case ']':
    case '{':
    case '}':
    case '/':
    case '%':
        return true;
    default:
        return false;
    }
}

bool startsNumber(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || byte == '+' || byte == '-' || byte == '.';
}

int hexValue(unsigned char byte)
{
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    if (byte >= 'a' && byte <= 'f') {
        return byte - 'a' + 10;
    }
    if (byte >= 'A' && byte <= 'F') {
        return byte - 'A' + 10;
    }
    return -1;
}

} // namespace

ContentLexer::ContentLexer(ContentOperators& operators)
    : Pipeline("content lexer", nullptr), m_operators(operators)
{}

void ContentLexer::write(unsigned char const* data, size_t length)
{
    // Stops at the first byte whose callback answered false; the remaining bytes are not read.
    for (size_t index = 0; index < length && !m_stopped; ++index) {
        m_stopped = !take(data[index]);
    }
    if (m_stopped) {
        // m_stopped stays set, so every later write() throws as well.
        throw Stopped();
    }
}

void ContentLexer::finish()
{
    if (!m_stopped) {
        // A newline ends a pending token, so an operator at the very end with no blank after it is
        // still reported; inside a string or comment it is an ordinary byte.
        m_stopped = !take('\n');
    }
}

bool ContentLexer::take(unsigned char byte)
{
    // The loop lets a byte that ends one token be read again in the new state; in "/F1/F2", the
    // second '/' ends F1 and then starts F2.
    for (;;) {
        switch (m_state) {
        case State::Between:
            if (isBlank(byte)) {
                return true;
            }
            m_token.clear();
            m_tokenUnclear = false;
            if (byte == '/') {
                m_token += '/';
                m_state = State::Name;
                return true;
            }
            if (byte == '%') {
                m_state = State::Comment;
                return true;
            }
            if (!isDelimiter(byte)) {
                m_token += static_cast<char>(byte);
                m_state = State::Regular;
                return true;
            }
            // Any other delimiter is an operand that is neither a name nor a number, so an earlier
            // name no longer counts as the operand before the operator.
            m_lastOperandIsName = false;
            m_nameBeforeNumberKept = false;
            if (byte == '(') {
                m_stringNesting = 1;
                m_state = State::LiteralString;
            } else if (byte == '<') {
                m_state = State::AfterLess;
            }
            return true;
        case State::Comment:
            if (byte == '\r' || byte == '\n') {
                m_state = State::Between;
            }
            return true;
        case State::Name:
            if (isBlank(byte) || isDelimiter(byte)) {
                endName();
                continue;
            }
            if (byte == '#') {
                m_escapeValue = 0;
                m_escapeDigits = 0;
                m_state = State::NameEscape;
                return true;
            }
            keepNameByte(byte);
            return true;
        case State::NameEscape:
            if (hexValue(byte) >= 0) {
                // Example: "#41" gives 4 * 16 + 1 = 65, kept as the byte 'A'.
                m_escapeValue = m_escapeValue * 16 + static_cast<unsigned>(hexValue(byte));
                if (++m_escapeDigits == 2) {
                    keepNameByte(static_cast<unsigned char>(m_escapeValue));
                    m_state = State::Name;
                }
                return true;
            }
            // A '#' without two hex digits: the PDF libraries read such a
            // name each their own way.
            m_tokenUnclear = true;
            // The byte after the stray '#' is read again as a name byte or as the name's end.
            m_state = State::Name;
            continue;
        case State::Regular:
            if (isBlank(byte) || isDelimiter(byte)) {
                bool consumed = false;
                // The ending byte is read again in Between unless it was consumed as the single
                // blank after ID.
                if (!endOperator(byte, &consumed)) {
                    return false;
                }
                if (consumed) {
                    return true;
                }
                continue;
            }
            // Keeps three characters at most; a fourth marks the token unclear.
            if (m_token.size() < kMaxKeptOperator) {
                m_token += static_cast<char>(byte);
            } else {
                m_tokenUnclear = true;
            }
            return true;
        case State::LiteralString:
            // A backslash escapes the next byte, so "\)" neither closes nor nests; balanced
            // parentheses nest.
            if (byte == '\\') {
                m_state = State::LiteralEscape;
            } else if (byte == '(') {
                ++m_stringNesting;
            } else if (byte == ')' && --m_stringNesting == 0) {
                m_state = State::Between;
            }
            return true;
        case State::LiteralEscape:
            m_state = State::LiteralString;
            return true;
        case State::AfterLess:
            // "<<" opens a dictionary, "<" a hex string.
            m_state = byte == '<' ? State::Between : State::HexString;
            if (byte == '<') {
                return true;
            }
            continue;
        case State::HexString:
            if (byte == '>') {
                m_state = State::Between;
            }
            return true;
        case State::InlineImageData:
            // The data ends at EI between blanks (or a delimiter after it).
            if (m_imageEndProgress == 3 && (isBlank(byte) || isDelimiter(byte))) {
                m_imageEndProgress = 0;
                m_state = State::Between;
                continue;
            }
            if (isBlank(byte)) {
                // Any blank restarts the match, so E only counts right after a blank; ID leaves
                // progress at 1 so EI may open the data.
                m_imageEndProgress = 1;
            } else if (m_imageEndProgress == 1 && byte == 'E') {
                m_imageEndProgress = 2;
            } else if (m_imageEndProgress == 2 && byte == 'I') {
                m_imageEndProgress = 3;
            } else {
                m_imageEndProgress = 0;
            }
            return true;
        }
    }
}

void ContentLexer::keepNameByte(unsigned char byte)
{
    if (m_token.size() < kMaxKeptName) {
        m_token += static_cast<char>(byte);
    } else {
        m_tokenUnclear = true;
    }
}

void ContentLexer::endName()
{
    // The swap leaves the old name in m_token; Between clears it before the next token starts.
    m_state = State::Between;
    m_lastName.swap(m_token);
    m_lastNameUnclear = m_tokenUnclear;
    m_lastOperandIsName = true;
    // The name is now the last operand, so an earlier name-then-number pair no longer holds.
    m_nameBeforeNumberKept = false;
}

bool ContentLexer::endOperator(unsigned char byte, bool* consumed)
{
    m_state = State::Between;
    *consumed = false;
    // A clear token was kept whole, so it can be compared against operator names.
    const bool named = !m_tokenUnclear;
    if (m_inImageDictionary) {
        // Only ID means anything before the image data; one blank after it
        // belongs to it.
        if (named && m_token == "ID") {
            m_inImageDictionary = false;
            m_imageEndProgress = 1;
            m_state = State::InlineImageData;
            *consumed = isBlank(byte);
        }
        return true;
    }
    // m_token is never empty here, because Regular is entered with one byte; "/F1 12" moves F1
    // into m_nameBeforeNumber for a later Tf.
    if (startsNumber(static_cast<unsigned char>(m_token.front()))) {
        m_nameBeforeNumberKept = m_lastOperandIsName;
        if (m_lastOperandIsName) {
            m_nameBeforeNumber.swap(m_lastName);
            m_nameBeforeNumberUnclear = m_lastNameUnclear;
        }
        m_lastOperandIsName = false;
        return true;
    }
    // An unclear token is skipped and reading goes on.
    const bool readOn = !named || operate();
    m_lastOperandIsName = false;
    m_nameBeforeNumberKept = false;
    return readOn;
}

// The operator in m_token, with the operands kept before it.
bool ContentLexer::operate()
{
    if (m_token == "q") {
        return m_operators.save();
    }
    if (m_token == "Q") {
        return m_operators.restore();
    }
    if (m_token == "BI") {
        m_inImageDictionary = true;
        return true;
    }
    if (m_token == "Tf") {
        // "/F1 12 Tf" reports Font "F1"; without a kept pair, nothing is reported.
        return !m_nameBeforeNumberKept ||
               m_operators.use(NamedResource::Font,
                               m_nameBeforeNumberUnclear ? std::string() : m_nameBeforeNumber);
    }
    // Operators other than Do, scn, SCN and gs report nothing and reading goes on.
    NamedResource kind = NamedResource::XObject;
    if (m_token == "scn" || m_token == "SCN") {
        kind = NamedResource::Pattern;
    } else if (m_token == "gs") {
        kind = NamedResource::GraphicsState;
    } else if (m_token != "Do") {
        return true;
    }
    // Reported only when the last operand is a name: "/P1 scn" reports Pattern "P1", while "1 0 0
    // scn" reports nothing.
    return !m_lastOperandIsName ||
           m_operators.use(kind, m_lastNameUnclear ? std::string() : m_lastName);
}

} // namespace nyimgfmt::documents
