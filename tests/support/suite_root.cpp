// Every test program of the suite keeps what it makes under one directory of the build, the
// suite's root: the temporary directories of its tests, the tmux sessions' sockets and the files
// of the programs they start. Set here, before main, so that everything a test starts inherits it;
// the leftover check after the suite finds anything left there, and any process still running
// with this root in its environment.
#include <sys/stat.h>

#include <cstdlib>

namespace {

const bool suiteRootSet = [] {
  mkdir(TUKEJ_TEST_ROOT, 0700);  // the first test program of a run makes it; it may be there
  setenv("TMPDIR", TUKEJ_TEST_ROOT, 1);
  setenv("TMUX_TMPDIR", TUKEJ_TEST_ROOT, 1);
  return true;
}();

}  // namespace
