// Shared pieces of the benchmarks.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <string>

namespace Data {
class CWDatabase;
}

namespace Bench {

// A folder that lives as long as the benchmark process.
QString scratchFolder();

// Every benchmark runs without a display: the offscreen platform unless one was asked for.
// Called before the application object is made.
void runHeadless();

// The machine's load average as /proc/loadavg gives it ("unknown" where it cannot be read):
// printed beside every figure, since other work on a shared machine stretches wall times.
std::string loadAverage();

// benchmark::Initialize with the repetitions of every benchmark run in a shuffled order, so a
// run and its floor meet the same load of a shared machine; a flag given on the command line
// holds.
void initializeInterleaved(int& argc, char**& argv);

// Makes the file anew with the program's tables and indexes, and leaves db connected to it.
void CreateSchemaFile(Data::CWDatabase& db, const QString& file);

// Fills account 1 of an import benchmark's target file with `count` stored rows over ten years:
// every tenth a transfer into it from account 2, every seventh with a check number, every other
// one carrying an earlier import's id in `idColumn`, and every fiftieth row with a split line.
void AddStoredImportRows(Data::CWDatabase& db, int count, const QString& idColumn);

// The process's largest resident set since it started, in bytes (the kernel's high-water mark
// of its own address space: what the spawning process held is not in it); -1 where unknown.
qint64 PeakResidentBytes();

// A connected copy of a template file under the scratch folder, made anew for each run, with the
// page cache the program's open gives it; nullptr when it cannot be opened.
std::unique_ptr<Data::CWDatabase> FreshCopy(const QString& templateFile, const char* name);

}  // namespace Bench
