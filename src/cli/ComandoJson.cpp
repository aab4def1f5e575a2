#include "cli/ComandoJson.h"

#include <QBuffer>

#include "cli/JsonNFe.h"
#include "nfe/NFeException.h"
#include "cli/JsonWriter.h"
#include "dados/TextoErro.h"
#include "lote/CargaLote.h"
#include "lote/Entradas.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeNotasFiscais.h"
#include "nfe/SituacaoNFe.h"
#include "util/Errors.h"

int comandoJson(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList entradasDaLinha = args;
    const bool compacto = entradasDaLinha.removeAll(QStringLiteral("--compacto")) > 0;
    if (entradasDaLinha.isEmpty()) {
        err << "uso: leitor-ean-cli json [--compacto] ENTRADA...\n";
        return 2;
    }
    TNFeComponent componente;
    TNotasFiscais& notas = componente.NotasFiscais;
    // The text goes out in pieces as it is written: a large invoice's JSON is never whole in
    // memory. The stream's own device takes the bytes as they are.
    out.flush();
    QIODevice* dispositivo = out.device();
    JsonWriter json([&](const QByteArray& pedaco) {
        if (dispositivo)
            dispositivo->write(pedaco);
        else
            out << QString::fromUtf8(pedaco);
    });
    bool falhou = false;
    bool algum = false;
    json.beginArray();
    auto objeto = [&](const QString& nome, const QString& erro, bool comDocumentos) {
        algum = true;
        json.beginObject();
        json.field("arquivo", nome);
        if (!erro.isEmpty()) {
            falhou = true;
            err << nome << ": " << erro << '\n';
            json.field("erro", erro);
        }
        json.key("documentos");
        json.beginArray();
        if (comDocumentos)
            for (int i = 0; i < notas.Count(); ++i)
                escreverJson(json, notas.GetItem(i).NFe, compacto);
        json.endArray();
        json.endObject();
    };
    // Each argument expanded in its place, so the objects follow the order of the arguments. The
    // event files of all of them are read first, so that a cancellation or correction delivered
    // apart reaches its invoice as in every other command.
    std::vector<lote::Entradas> porArgumento;
    for (const QString& argumento : entradasDaLinha)
        porArgumento.push_back(lote::coletarEntradas({argumento}));
    QList<TEventoNFe> todos;
    for (const lote::Entradas& entradas : porArgumento)
        todos += lote::eventosDasEntradas(entradas);
    const lote::EventosPorChave eventos(todos);
    for (lote::Entradas& entradas : porArgumento) {
        for (const lote::Ocorrencia& f : entradas.falhas)
            objeto(f.nome, f.motivo, false);
        for (lote::Entrada& entrada : entradas.arquivos) {
            QString erro;
            notas.Clear();
            try {
                if (entrada.caminho.isEmpty()) {
                    QBuffer buffer(&entrada.bytes);
                    buffer.open(QIODevice::ReadOnly);
                    notas.LoadFromStream(buffer, true);
                } else {
                    notas.LoadFromFile(entrada.caminho, true);
                }
                if (notas.Count() == 0)
                    erro = ENFeAusente::mensagem();
                else
                    for (int i = 0; i < notas.Count(); ++i)
                        eventos.aplicar(notas.GetItem(i).NFe);
            } catch (const EFOpenError& e) {
                // The system's reason ("Permission denied") in Portuguese, as the batch says it.
                erro = mensagemDeErro(e).texto;
            } catch (const util::Exception& e) {
                erro = e.message();
            }
            entrada.bytes = QByteArray();
            objeto(entrada.nome, erro, erro.isEmpty());
        }
    }
    json.endArray();
    json.flush();
    if (dispositivo)
        dispositivo->write("\n");
    else
        out << '\n';
    // An empty folder or archive gives an empty list, but is no success: nothing was read.
    if (!algum) {
        err << lote::mensagemLoteVazio() << '\n';
        return 1;
    }
    return falhou ? 1 : 0;
}
