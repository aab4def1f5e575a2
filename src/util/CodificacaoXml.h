#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// How the bytes of an invoice file become the 8-bit (Windows-1252) text the field reader
// searches: the UTF-8 test, UTF-8 decoding, removal of the XML declaration and the named
// entities decoded before reading.

// True when the first 50 characters, with A-Z lowered, hold «encoding="utf-8"» exactly:
// single quotes, blanks around "=" or a later declaration do not count.
bool XmlDeclaraUtf8(QStringView S);
// The same test on 8-bit text (one byte is one character).
bool XmlDeclaraUtf8(QByteArrayView S);

// S unchanged unless it declares UTF-8; then S's 8-bit bytes decoded as UTF-8 (a malformed
// sequence becomes U+FFFD) with the declaration removed.
QString ConverterXmlUtf8(const QString& S);

// The text of an XML file whose encoding is not declared as UTF-8 the way XmlDeclaraUtf8 sees it,
// decoded as UTF-8 when that is what it is: it has bytes above 127, all of them form valid UTF-8
// and the file's own declaration (after a byte order mark, blanks and comments) names no other
// encoding. XML's default encoding is UTF-8, so a file without a declaration, with a byte order
// mark, with «encoding='UTF-8'» or with its declaration past character 50 is read as UTF-8;
// a file that is not valid UTF-8 stays as it is (Windows-1252). False, and `texto` untouched,
// when the bytes are to be taken as they are. A leading byte order mark is dropped.
bool DecodificarUtf8NaoDeclarado(QByteArrayView bytes, QString& texto);

// A file in UTF-16 (it starts with its byte order mark, little- or big-endian, as XML asks of
// it) as the same text in UTF-8, its declaration's encoding changed to say so; a null array
// for any other file.
QByteArray Utf16ParaUtf8(QByteArrayView bytes);

// W without its first «<?...?>»; W itself when it has none or it is not closed.
QString RemoverDeclaracaoXml(const QString& W);
// The stretch [first, second) that RemoverDeclaracaoXml takes out; first == second when none.
std::pair<qsizetype, qsizetype> TrechoDaDeclaracaoXml(QStringView W);

// The 32 named entities of Portuguese text, replaced one kind after the other with "&amp;"
// first, so «&amp;lt;» ends as «<» while «&amp;amp;» ends as «&amp;». Nothing else is touched.
QString DecodificarEntidadesXml(const QString& W);
// The same replacements on 8-bit text; the characters produced all exist in Windows-1252.
QByteArray DecodificarEntidadesXml(const QByteArray& texto);
