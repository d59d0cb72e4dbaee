// Compiled into every program and library that uses common, so a program
// file carries its version block also when common is a shared library.
#include "common/VersionBlock.h"

namespace {
__attribute__((used)) const char kVersionBlockOfThisFile[] = KALMORA_VERSION_BLOCK;
}
