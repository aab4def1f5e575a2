/*
 * Turns an exception or its message into what the error box shows. The message is tried against a
 * table of patterns; the first match gives a Portuguese sentence and moves the original message to
 * the details. A message that matches none is shown itself, without details. The exception
 * overloads only extract the text and pass it on, except for an item's error, which has its own
 * sentence.
 */
#include "dados/TextoErro.h"

#include <QRegularExpression>

namespace {

// The platform's English messages and what they mean for the person who opened the file.
struct Traducao {
    const char* padrao;     // the whole message; the first group is the value or file named, the
                            // second (when there is one) the system's reason
    const char* texto;      // %1 takes the first group; %2 the reason, in Portuguese, after ": "
};

const Traducao Traducoes[] = {
    {"^Argument out of range$", "O arquivo não contém uma NF-e."},
    {"^'(.*)' is not a valid integer value$", "O arquivo tem um valor que deveria ser um número inteiro e não é: '%1'."},
    {"^'(.*)' is not a valid floating point value$", "O arquivo tem um valor que deveria ser um número e não é: '%1'."},
    {"^Cannot open file \"(.*)\"(?:\\. ?(.*))?$", "Não foi possível abrir o arquivo \"%1\"%2."},
    {"^Cannot read file \"(.*)\"(?:\\. ?(.*))?$", "Não foi possível ler o arquivo \"%1\"%2."},
    {"^Cannot (?:create|write) file \"(.*)\"(?:\\. ?(.*))?$", "Não foi possível gravar o arquivo \"%1\"%2."},
    {"^Invalid argument to (date|time) encode$", "O arquivo tem uma data ou hora que não existe."},
};

} // namespace

QString textoDoErro(const QString& mensagem)
{
    if (mensagem.endsWith(QLatin1Char('.')))
        return mensagem;
    return mensagem + QLatin1Char('.');
}

QString textoDoErro(const std::exception& e)
{
    if (const auto* u = dynamic_cast<const util::Exception*>(&e))
        return textoDoErro(u->message());
    return textoDoErro(QString::fromLocal8Bit(e.what()));
}

MensagemDeErro mensagemDeErro(const QString& mensagem)
{
    for (const Traducao& t : Traducoes) {
        // Each thread reuses one expression object, so pattern and options are set again on every
        // round. The dot also matches line breaks, since a quoted value may contain them.
        static thread_local QRegularExpression re;
        re.setPattern(QString::fromLatin1(t.padrao));
        re.setPatternOptions(QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(mensagem);
        if (!m.hasMatch())
            continue;
        QString texto = QString::fromUtf8(t.texto);
        // The reason goes in before the first group: a file name that itself contained "%2" would
        // otherwise be replaced too. Without a reason the marker simply disappears.
        if (texto.contains(QLatin1String("%2"))) {
            const QString motivo = m.captured(2).trimmed();
            texto.replace(QLatin1String("%2"), motivo.isEmpty() ? QString() : QStringLiteral(": ") + util::motivoDoSistema(motivo));
        }
        if (texto.contains(QLatin1String("%1")))
            texto = texto.arg(m.captured(1));
        return {texto, textoDoErro(mensagem)};
    }
    return {textoDoErro(mensagem), {}};
}

MensagemDeErro mensagemDeErro(const std::exception& e)
{
    // Must be tested before util::Exception, its base class, or the field and item number would be
    // lost.
    if (const auto* i = dynamic_cast<const ErroNoItem*>(&e)) {
        // Takes what lies between the first and the last quote, so a value with a quote inside
        // stays whole: '1'2' gives 1'2.
        const QString valor = i->message().section(QLatin1Char('\''), 1, -2);
        return {QStringLiteral("O %1 do item %2 não é um número: '%3'.").arg(i->campo()).arg(i->item()).arg(valor),
                textoDoErro(i->message())};
    }
    if (const auto* u = dynamic_cast<const util::Exception*>(&e))
        return mensagemDeErro(u->message());
    return mensagemDeErro(QString::fromLocal8Bit(e.what()));
}
