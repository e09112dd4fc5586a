//  process_state.h
//  The program's one AppState. It is process-wide because the window's
//  callbacks are plain functions called from inside the event poll, and the
//  browser's main loop calls a plain function too: the window hands them a
//  pointer to it. It holds its start values before main runs and lives until
//  the process ends; the command line may set other start values before the
//  window opens.
#pragma once

#include "decisions/app_state.h"

extern AppState app;
