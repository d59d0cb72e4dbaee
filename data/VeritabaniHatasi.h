#pragma once

// A failure of the database as the user reads it. The server's own text
// names tables, statements and values: it goes to the log only, and the
// user is told in Turkish what happened, by the failure's SQLSTATE.

#include "platform/orm/Errors.h"

#include <QString>
#include <exception>

// The Turkish message for aHata; its detail is written to the log.
QString VeritabaniHataMesaji(const kalmora::orm::Error &aHata);

// What a window shows for any failure: the program's own message, a
// database failure's Turkish message, else the failure's text.
QString HataMesaji(const std::exception &aHata);
