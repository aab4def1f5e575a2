#!/usr/bin/env python3
"""The yardstick of bench_mes: a plain script that walks folders of NF-e files with
xml.etree and writes one CSV row per item (code, EAN, description, NCM, CFOP, quantities,
values, ICMS, ST, IPI) in the Brazilian number format, as a user would write it."""
import os
import sys
import xml.etree.ElementTree as ET

NS = '{http://www.portalfiscal.inf.br/nfe}'


def reais(texto):
    v = float(texto or 0)
    s = f'{v:,.2f}'.replace(',', '_').replace('.', ',').replace('_', '.')
    return 'R$ ' + s


def numero(texto):
    return (texto or '0').replace('.', ',')


def campo(no, caminho):
    achado = no.find(caminho) if no is not None else None
    return achado.text if achado is not None and achado.text else ''


def imposto(det, grupo, nome):
    g = det.find(f'{NS}imposto/{NS}{grupo}')
    if g is None:
        return ''
    for filho in g:
        valor = filho.find(NS + nome)
        if valor is not None:
            return valor.text or ''
    return ''


def main():
    saida = sys.stdout
    saida.write('Arquivo;Chave;Número;Emitente;Codigo;EAN;Descricao;NCM;CFOP;UN;Quantidade;'
                'Valor Unitario;Desconto;Subtotal;CST;Aliq. icms;Base icms;Valor Icms;'
                'Base Icms Subst.;Valor Icms Subst.;Valor ipi\n')
    for raiz in sys.argv[1:]:
        for pasta, subpastas, arquivos in os.walk(raiz):
            subpastas.sort()
            for nome in sorted(arquivos):
                if not nome.lower().endswith('.xml'):
                    continue
                caminho = os.path.join(pasta, nome)
                try:
                    arvore = ET.parse(caminho)
                except ET.ParseError as e:
                    print(f'{caminho}: {e}', file=sys.stderr)
                    continue
                inf = arvore.getroot().find(f'.//{NS}infNFe')
                if inf is None:
                    continue
                chave = inf.get('Id', '')[3:]
                nnf = campo(inf, f'{NS}ide/{NS}nNF')
                emitente = campo(inf, f'{NS}emit/{NS}xNome')
                for det in inf.findall(NS + 'det'):
                    p = det.find(NS + 'prod')
                    saida.write(';'.join([
                        caminho, chave, nnf, emitente,
                        campo(p, NS + 'cProd'), campo(p, NS + 'cEAN'), campo(p, NS + 'xProd'),
                        campo(p, NS + 'NCM'), campo(p, NS + 'CFOP'), campo(p, NS + 'uCom'),
                        numero(campo(p, NS + 'qCom')), reais(campo(p, NS + 'vUnCom')),
                        reais(campo(p, NS + 'vDesc')), reais(campo(p, NS + 'vProd')),
                        imposto(det, 'ICMS', 'CST') or imposto(det, 'ICMS', 'CSOSN'),
                        numero(imposto(det, 'ICMS', 'pICMS')), reais(imposto(det, 'ICMS', 'vBC')),
                        reais(imposto(det, 'ICMS', 'vICMS')), reais(imposto(det, 'ICMS', 'vBCST')),
                        reais(imposto(det, 'ICMS', 'vICMSST')), reais(imposto(det, 'IPI', 'vIPI')),
                    ]) + '\n')


if __name__ == '__main__':
    main()
