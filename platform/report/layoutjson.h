#pragma once
// Report layouts kept as JSON files of our own. Nothing in them runs: they name bands,
// elements, fields and variables; behaviour stays in the code that loads them.
//
// Format (measures in mm, colours "#rrggbb", every key optional unless said):
//
// {
//   "nome": "clientes", "titulo": "Clientes",
//   "papel": {"largura": 210, "altura": 297, "orientacao": "retrato" | "paisagem"},
//   "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10},
//   "fonte": FONTE,                        default font of the texts
//   "copias": 1, "duasPassagens": false, "imprimirSeVazio": true,
//   "variaveis": {"TituloPrincipal": "Clientes", ...},
//   "bandas": [BANDA, ...],                printed in the order of their kinds, then as listed
//   "grupos": [{"nome": "PorCidade", "campo": "cidade", "novaPagina": false,
//               "cabecalho": BANDA, "rodape": BANDA}, ...]       outermost first
// }
// BANDA: {"tipo": KIND (required except in groups), "nome", "altura", "visivel",
//         "fundo", "fonteDados", "naPrimeiraPagina", "naUltimaPagina", "elementos": [ELEMENTO, ...]}
//   KIND: "titulo", "cabecalhoPagina", "cabecalhoColunas", "detalhe", "cabecalhoSubDetalhe",
//         "subDetalhe", "rodapeSubDetalhe", "sumario", "rodapePagina"
// ELEMENTO: {"tipo" (required): "texto" | "campo" | "memo" | "sistema" | "imagem" | "linha" | "forma",
//   "nome", "x", "y", "largura", "altura", "visivel",
//   "texto", "campo", "fonteDados", "variavel", "formato", "tituloColuna",
//   "agregacao": "soma" | "contagem" | "media" | "minimo" | "maximo",
//   "sistema": "pagina" | "totalPaginas" | "paginaDeTotal" | "data" | "hora" | "dataHora",
//   "fonte": FONTE, "cor", "fundo", "alinhamento": "esquerda" | "centro" | "direita",
//   "alinhamentoVertical": "topo" | "centro" | "base", "cortarTexto",
//   "bordas": "todas" | ["esquerda", "topo", "direita", "base"],
//   "arquivo" (relative to the layout file), "modoImagem": "esticar" | "proporcional" | "centro" | "normal",
//   "espessura", "forma": "retangulo" | "retanguloArredondado" | "elipse", "raio"}
// FONTE: {"familia": "Arial", "tamanho": 8, "negrito": false, "italico": false, "sublinhado": false}
//
// Unknown keys and values are errors, so a misspelt name is found when the layout loads.
#include "platform/report/relatorio.h"

#include <QtCore/QByteArray>

namespace zv::relatorio {

// Replaces the layout of `relatorio` (page, bands, groups, variables); its sources and
// callbacks stay. On failure the report is left as it was and `erro` tells where.
bool CarregarLayoutJson(Relatorio &relatorio, const QByteArray &json, QString *erro = nullptr);
// The same from a file; relative picture files are then found beside it.
bool CarregarLayout(Relatorio &relatorio, const QString &arquivo, QString *erro = nullptr);

}  // namespace zv::relatorio
