/*
 * Checks that entry 3 of sectionNames is the string MUSIC.
 */
#include <gtest/gtest.h>

#include "ui/regions.h"

TEST(Smoke, SectionNames) { EXPECT_STREQ(sectionNames[3], "MUSIC"); }
