/*
 * Assigns fresh values to the archive and tokenizer globals, which also re-arms the archive's
 * one-time failure message, then calls three clearing functions.
 */
#include "data/data_reset.h"

#include "data/archive.h"
#include "data/data_tokenizer.h"
#include "data/picture_slots.h"
#include "data/resource_catalogue.h"
#include "data/text_tables.h"

namespace pelmora {

void ResetData() {
  g_combinedFile = CombinedFile{};
  g_dataTokenizer = DataTokenizer{};
  ClearTextTables();
  ReleasePictureSlots();
  ReleaseResourceCatalogue();
}

}  // namespace pelmora
