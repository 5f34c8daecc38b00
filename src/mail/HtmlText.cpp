/*
 * Extracts readable text from HTML. libxml2 parses the document leniently, walk descends the tree
 * depth-first and skips non-content elements, and a TextCollector builds the output. Spaces and
 * line breaks are not written at once but kept as pending state, so only the strongest request
 * between two visible characters takes effect and nothing dangles at the start. The parser is
 * initialised once per process.
 */
#include "HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>

namespace tersa::mail {

namespace {

bool nameIs(const xmlNode* node, const char* name)
{
    return node->name != nullptr && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

bool isSkipped(const xmlNode* node)
{
    for (const char* name : {"script", "style", "head", "title", "noscript", "template"}) {
        if (nameIs(node, name))
            return true;
    }
    return false;
}

bool isBlock(const xmlNode* node)
{
    for (const char* name :
         {"p",       "div",    "li",     "ul",         "ol",   "tr",     "table", "h1",      "h2", "h3",
          "h4",      "h5",     "h6",     "blockquote", "pre",  "hr",     "dl",    "dt",      "dd", "section",
          "article", "header", "footer", "address",    "body", "center", "form",  "fieldset"}) {
        if (nameIs(node, name))
            return true;
    }
    return false;
}

/** Collects text: `pendingBreaks` line breaks wait until the next visible text. */
class TextCollector
{
public:
    void text(const char* content, bool preformatted)
    {
        for (const char* p = content; *p; ++p) {
            const char c = *p;
            // Outside <pre>, any run of white space collapses into one pending space.
            if (!preformatted && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')) {
                m_pendingSpace = true;
                continue;
            }
            if (preformatted && c == '\n') {
                // A newline before any output is dropped, so the text never starts with a blank
                // line.
                if (!m_out.empty())
                    ++m_pendingBreaks; // empty lines inside <pre> stay
                m_pendingSpace = false;
                continue;
            }
            flush();
            m_out += c;
        }
    }

    /** Ends the current line; `lines` 2 leaves an empty line after it. */
    void breakLine(int lines)
    {
        if (m_out.empty())
            return;
        // The larger request wins, not the sum. For example, a closing </p> asks for 2 and an
        // opening <div> for 1, giving two newlines, which is one empty line.
        m_pendingBreaks = std::max(m_pendingBreaks, lines);
        m_pendingSpace = false;
    }

    void cell()
    {
        // Cells on one row are separated by a space, unless a line break is already pending.
        if (!m_out.empty() && m_pendingBreaks == 0)
            m_pendingSpace = true;
    }

    std::string finish()
    {
        if (!m_out.empty())
            m_out += '\n';
        return std::move(m_out);
    }

private:
    void flush()
    {
        if (m_pendingBreaks > 0) {
            m_out.append(static_cast<size_t>(m_pendingBreaks), '\n');
            m_pendingBreaks = 0;
        } else if (m_pendingSpace && !m_out.empty() && m_out.back() != '\n') {
            m_out += ' ';
        }
        m_pendingSpace = false;
    }

    std::string m_out;
    int m_pendingBreaks = 0;
    bool m_pendingSpace = false;
};

void walk(const xmlNode* node, TextCollector& out, bool preformatted, int depth)
{
    // Deeply nested junk must not exhaust the stack: deeper content is dropped.
    if (depth > 200)
        return;
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content != nullptr)
                out.text(reinterpret_cast<const char*>(node->content), preformatted);
            continue;
        }
        if (node->type != XML_ELEMENT_NODE || isSkipped(node))
            continue;
        if (nameIs(node, "br")) {
            out.breakLine(1);
            continue;
        }
        const bool block = isBlock(node);
        // Any two-letter name beginning with h (h1 to h6, and also hr) counts as a paragraph and
        // gets an empty line around it.
        const bool paragraph = nameIs(node, "p") || nameIs(node, "blockquote") || nameIs(node, "pre")
            || (node->name[0] == 'h' && std::strlen(reinterpret_cast<const char*>(node->name)) == 2);
        if (block)
            out.breakLine(paragraph ? 2 : 1);
        if (nameIs(node, "li"))
            out.text("- ", true);
        if (nameIs(node, "td") || nameIs(node, "th"))
            out.cell();
        // Once inside <pre>, every descendant stays preformatted.
        walk(node->children, out, preformatted || nameIs(node, "pre"), depth + 1);
        if (block)
            out.breakLine(paragraph ? 2 : 1);
    }
}

} // namespace

std::string htmlToText(std::string_view html)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { xmlInitParser(); });
    // htmlReadMemory takes an int length, so larger input is refused here.
    if (html.empty() || html.size() > static_cast<size_t>(INT_MAX))
        return {};
    // Recover mode builds a tree even from broken markup, NONET forbids network fetches, and the
    // input is declared UTF-8.
    htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                         HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
                                             | HTML_PARSE_NONET | HTML_PARSE_COMPACT);
    if (document == nullptr)
        return {};
    TextCollector out;
    walk(xmlDocGetRootElement(document), out, false, 0);
    xmlFreeDoc(document);
    return out.finish();
}

} // namespace tersa::mail
