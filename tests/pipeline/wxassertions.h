#ifndef RAVO_TESTS_PIPELINE_WXASSERTIONS_H
#define RAVO_TESTS_PIPELINE_WXASSERTIONS_H

// From now on a failed wx check fails the running test, and never opens a dialog or waits
// for an answer.
void failTestsOnWxAssertions();

#endif
