/*
 * Fills id, name and element from the row; other fields keep their defaults.
 */
#include "foundation/records/DinoData.h"

#include "foundation/tables/TSV.h"

DinoData::DinoData(const dino_tsv& row) : ID(row.dino_id), name(row.dino_name), dinoElement(row.dino_element) {}
