/*
 * Turns raw message bytes into a MailMessage. GMime parses the bytes once, and the headers are
 * flattened to single UTF-8 lines. The MIME tree is then walked into a flat list of leaf parts:
 * one text part becomes the body and the others become attachment names. Each parse creates its
 * own stream, parser and message objects and releases them before returning.
 */
#include "MessageParser.h"

#include "CharsetText.h"
#include "HtmlText.h"
#include "Utf8.h"

#include <gmime/gmime.h>

#include <mutex>

namespace tersa::mail {

namespace {

void initGMime()
{
    // call_once runs g_mime_init exactly once, even when several threads parse at the same time.
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

/**
 * Header values go on one line each: folded or encoded line breaks become
 * spaces. Raw eight-bit bytes GMime could not place are read like an
 * undeclared body, so a header is always valid UTF-8.
 */
std::string oneLine(const char* value)
{
    std::string text = value ? value : "";
    // Null gives an empty string. Each CR, LF and tab becomes one space, so the text keeps its
    // length before the UTF-8 check.
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    }
    if (!isValidUtf8(text))
        text = toUtf8(text, nullptr);
    return text;
}

std::string addresses(InternetAddressList* list)
{
    if (list == nullptr || internet_address_list_length(list) == 0)
        return {};
    // The list is formatted without encoding (FALSE), so decoded names come back; the
    // GLib-allocated string is freed here.
    char* text = internet_address_list_to_string(list, nullptr, FALSE);
    std::string result = oneLine(text);
    g_free(text);
    return result;
}

std::string sortDate(GMimeMessage* message)
{
    GDateTime* date = g_mime_message_get_date(message);
    if (date == nullptr)
        return {};
    // Zero-padded, year-first text sorts correctly as a plain string; a message without a readable
    // date gives an empty value.
    gchar* text = g_date_time_format(date, "%Y-%m-%d %H:%M");
    std::string result = text ? text : "";
    g_free(text);
    return result;
}

bool isAttachment(GMimeObject* part)
{
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(part);
    return disposition != nullptr && g_mime_content_disposition_is_attachment(disposition);
}

std::string partName(GMimeObject* part)
{
    // Prefers the part's file name, then an attached message's subject in quotes, then "unnamed"
    // with its MIME type, such as "unnamed image/png".
    if (GMIME_IS_PART(part)) {
        if (const char* name = g_mime_part_get_filename(GMIME_PART(part)); name && *name)
            return oneLine(name);
    }
    if (GMIME_IS_MESSAGE_PART(part)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(part));
        if (inner != nullptr && g_mime_message_get_subject(inner) != nullptr)
            return "message \"" + oneLine(g_mime_message_get_subject(inner)) + "\"";
    }
    char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(part));
    std::string result = std::string("unnamed ") + (type ? type : "part");
    g_free(type);
    return result;
}

/** The leaf parts in order, depth first; an attached message counts as one part. */
void collectLeaves(GMimeObject* object, std::vector<GMimeObject*>& leaves, int depth)
{
    // The root is depth 0, and a multipart at depth 64 or deeper contributes no leaves at all.
    if (GMIME_IS_MULTIPART(object) && depth < 64) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        const int count = g_mime_multipart_get_count(multipart);
        for (int i = 0; i < count; ++i)
            collectLeaves(g_mime_multipart_get_part(multipart, i), leaves, depth + 1);
        return;
    }
    if (!GMIME_IS_MULTIPART(object))
        leaves.push_back(object);
}

bool isText(GMimeObject* part, const char* subtype)
{
    return GMIME_IS_PART(part) && !isAttachment(part)
        && g_mime_content_type_is_type(g_mime_object_get_content_type(part), "text", subtype);
}

GMimeObject* firstText(const std::vector<GMimeObject*>& leaves, const char* subtype)
{
    for (GMimeObject* part : leaves) {
        if (isText(part, subtype))
            return part;
    }
    return nullptr;
}

/** The part's content with its transfer encoding undone. */
std::string decodedBytes(GMimePart* part)
{
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (content == nullptr)
        return {};
    GMimeStream* stream = g_mime_stream_mem_new();
    // Writing through the data wrapper undoes the transfer encoding, so base64 or quoted-printable
    // content arrives as raw bytes; these are copied out before the stream is released.
    g_mime_data_wrapper_write_to_stream(content, stream);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
    std::string result(reinterpret_cast<const char*>(bytes->data), bytes->len);
    g_object_unref(stream);
    return result;
}

bool parameterIs(GMimeContentType* type, const char* name, const char* value)
{
    const char* actual = g_mime_content_type_get_parameter(type, name);
    return actual != nullptr && g_ascii_strcasecmp(actual, value) == 0;
}

void readBody(GMimeObject* part, bool html, MailMessage& message)
{
    GMimeContentType* type = g_mime_object_get_content_type(part);
    // The charset is applied after transfer decoding; a missing charset parameter passes null to
    // toUtf8.
    std::string text = toUtf8(decodedBytes(GMIME_PART(part)), g_mime_content_type_get_parameter(type, "charset"));
    normalizeLineBreaks(text);
    // HTML bodies are reduced to text and skip the flowed flags, which are read only for plain
    // text and compared without case.
    if (html) {
        message.body = htmlToText(text);
        message.bodyFromHtml = true;
        return;
    }
    message.body = std::move(text);
    message.flowed = parameterIs(type, "format", "flowed");
    message.delSp = message.flowed && parameterIs(type, "delsp", "yes");
}

void readParts(GMimeMessage* gmessage, MailMessage& message)
{
    GMimeObject* root = g_mime_message_get_mime_part(gmessage);
    if (root == nullptr)
        return;
    std::vector<GMimeObject*> leaves;
    collectLeaves(root, leaves, 0);
    // Plain text wins over HTML wherever it sits: with a text/html leaf before a text/plain one,
    // the plain part is still the body.
    GMimeObject* body = firstText(leaves, "plain");
    const bool html = body == nullptr;
    if (html)
        body = firstText(leaves, "html");
    if (body != nullptr)
        readBody(body, html, message);
    // With a plain body, an HTML alternative and an attached image, only the image's name is
    // listed. Text parts marked as attachments are still listed.
    for (GMimeObject* part : leaves) {
        if (part == body)
            continue;
        // Other HTML or plain alternatives of the body are not attachments.
        if (!isAttachment(part) && (isText(part, "html") || isText(part, "plain")))
            continue;
        message.attachments.push_back(partName(part));
    }
}

MailMessage convert(GMimeMessage* gmessage)
{
    MailMessage message;
    message.from = addresses(g_mime_message_get_from(gmessage));
    message.to = addresses(g_mime_message_get_to(gmessage));
    message.cc = addresses(g_mime_message_get_cc(gmessage));
    message.subject = oneLine(g_mime_message_get_subject(gmessage));
    message.date = oneLine(g_mime_object_get_header(GMIME_OBJECT(gmessage), "Date"));
    message.sortDate = sortDate(gmessage);
    readParts(gmessage, message);
    return message;
}

} // namespace

std::optional<MailMessage> MessageParser::parse(std::string_view bytes)
{
    initGMime();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    g_mime_parser_set_format(parser, GMIME_FORMAT_MESSAGE);
    // Null means GMime found no message in the bytes, which parse returns as nullopt. The objects
    // are released in reverse order of creation.
    GMimeMessage* gmessage = g_mime_parser_construct_message(parser, nullptr);
    std::optional<MailMessage> result;
    if (gmessage != nullptr) {
        result = convert(gmessage);
        g_object_unref(gmessage);
    }
    g_object_unref(parser);
    g_object_unref(stream);
    return result;
}

} // namespace tersa::mail
