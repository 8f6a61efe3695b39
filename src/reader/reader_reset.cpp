#include "reader/reader_reset.h"

#include "reader/backlog.h"
#include "reader/backlog_view.h"
#include "reader/page_stepping.h"
#include "reader/read_state.h"
#include "reader/reader_settings.h"
#include "reader/reader_tools.h"

namespace pelmora {

void ResetReader() {
  g_readerTools = {};
  g_readerChoices = {};
  ResetPageStepping();
  ResetBacklogView();
  ResetBacklog();
  ResetReadState();
}

}  // namespace pelmora
