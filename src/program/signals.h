// The program's signals beside the window's own (SIGINT and SIGTERM close it, ending a recording
// whole). Native only.
#pragma once

// A closed pipe or FIFO (SIGPIPE) fails the write instead of killing the game, which says so and
// plays on; a hang-up (the terminal closed, SIGHUP) closes the window as SIGTERM does. A signal
// ignored from the start (nohup) stays ignored.
void SetUpProgramSignals();
