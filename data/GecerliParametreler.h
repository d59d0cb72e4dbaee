#pragma once

// The parameters a service works with: those it was given, else the
// program's cached ones, else the defaults (before the first load, in tools
// and tests that run without a program).

class TProgramParametreleri;
class TEczaneParametreleri;

const TProgramParametreleri &GecerliProgramParametreleri(const TProgramParametreleri *aVerilen = nullptr);
const TEczaneParametreleri &GecerliEczaneParametreleri(const TEczaneParametreleri *aVerilen = nullptr);
