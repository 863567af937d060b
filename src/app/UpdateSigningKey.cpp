// The maker's public key of update archives, built into the program. A release build names it
// with -DCW_UPDATE_SIGNING_KEY=<PEM, lines joined by blanks>; without one no archive is trusted.
// The test build links a definition of its own in place of this file.
#include "app/UpdateCheck.h"

#ifndef CW_UPDATE_SIGNING_KEY
#define CW_UPDATE_SIGNING_KEY ""
#endif

QString UpdateCheck::SigningKey() { return QStringLiteral(CW_UPDATE_SIGNING_KEY); }
