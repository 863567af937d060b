// The program as the benchmarks run it: the program's own start and windows (Program::Run, as
// the program's main calls it), with the start's report and the memory steps watching it when
// the benchmark asks for them in the environment.
#include "MemorySteps.h"
#include "StartReport.h"
#include "program/Run.h"

int main(int argc, char** argv) {
  return Program::Run(argc, argv, [] {
    Bench::ReportStartWhenSettled();
    Bench::RunMemoryStepsWhenAsked();
  });
}
