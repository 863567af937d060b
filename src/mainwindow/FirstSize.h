// How much of the open file the first window's width is measured on.
#pragma once

namespace FirstSize {

// The accounts measured: the first ones the sidebar lists, so that a file of many accounts
// does not open slowly.
constexpr int kMeasuredAccounts = 8;
// Of each, its latest rows: what its register shows first and many screens back, so that an
// account of many years does not open slowly either (a file that small is measured whole).
constexpr int kMeasuredRows = 1000;

}  // namespace FirstSize
