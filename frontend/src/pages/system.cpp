// The "System" page.
#include "kvguiImpl.h"

void kvguiImpl::makeSystemPage() {}       // built by the settings pages
void kvguiImpl::initSystemPageLinks() {}  // built by the settings pages
