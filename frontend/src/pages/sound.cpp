// The "Sound" page.
#include "kvguiImpl.h"

void kvguiImpl::makeSoundPage() {}  // built by the settings pages
