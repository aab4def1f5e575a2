#pragma once

// Readable texts of coded fields, as the DANFE prints them. Every argument has a text: codes
// outside a table give empty text or the code followed by "NÃO DEFINIDO(A)".

#include <QString>

#include "nfe/ConversaoNFe.h"

// IBGE code of a federative unit to its abbreviation ("SP" for 35), empty for other codes.
QString CodigoUFParaSigla(int codigo);

// Vehicles sold; the texts of coded members (freight, vehicle condition, weapon type...) are in
// their code tables (TextoMembro).
QString DescricaoCombustivel(const QString& tpComb);
QString DescricaoTipoVeiculo(int tpVeic);
QString DescricaoEspecieVeiculo(int espVeic);
QString DescricaoVIN(const QString& VIN);
QString DescricaoCorDenatran(const QString& cCorDENATRAN);
QString DescricaoRestricaoVeiculo(int tpRest);
