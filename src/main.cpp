// The finance application: its whole run is the program's (program/Run.h).
#include "program/Run.h"

int main(int argc, char** argv) { return Program::Run(argc, argv); }
