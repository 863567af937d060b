// The built-in signing key: a build names it with -DCW_UPDATE_SIGNING_KEY=<PEM, lines joined by
// blanks>. This file holds nothing else, so a test program's own definition takes its place.
#include "platform/release/Release.h"

#ifndef CW_UPDATE_SIGNING_KEY
#define CW_UPDATE_SIGNING_KEY ""
#endif

QString Platform::Release::SigningKey() { return QStringLiteral(CW_UPDATE_SIGNING_KEY); }
