#pragma once

#include "common/ApplicationExceptions.h"

// A launcher passed a window a parameter it does not take: the program's
// fault, never the user's; its text is for the log, the user is told in
// Turkish (HataMesaji).
class EFormParametreHatasi : public Exception {
public:
    using Exception::Exception;
};
