// Our own ini writer sets one value as the Windows profile writer does.
#include <gtest/gtest.h>

#ifndef _WIN32
#include "platform/posix/ProfileLines.h"

namespace enlazora::platform {
namespace {

// The expected texts pin line endings and spelling byte for byte, so any change to how lines are
// joined shows up here.
TEST(ProfileLines, ValueIsSetWithEverythingElseKept) {
  const struct {
    const char* name;
    const char* before;
    const char* after;
  } cases[] = {
      {"empty file", "", "[Transformadores]\r\nTransformado=1\r\n"},
      {"other section, CRLF", "[Horalix]\r\nRuta=C:\\HTEMP\r\n",
       "[Horalix]\r\nRuta=C:\\HTEMP\r\n[Transformadores]\r\nTransformado=1\r\n"},
      {"LF file keeps LF", "; host settings\n[Horalix]\nRuta=x\n",
       "; host settings\n[Horalix]\nRuta=x\n[Transformadores]\nTransformado=1\n"},
      {"no line end at the end", "[Horalix]\r\nRuta=x", "[Horalix]\r\nRuta=x\r\n[Transformadores]\r\nTransformado=1\r\n"},
      {"key replaced, other keys and sections kept",
       "[A]\r\nk=v\r\n[Transformadores]\r\nOtro=7\r\nTransformado=-1\r\n; nota\r\n[B]\r\nz=1\r\n",
       "[A]\r\nk=v\r\n[Transformadores]\r\nOtro=7\r\nTransformado=1\r\n; nota\r\n[B]\r\nz=1\r\n"},
      {"section and key found without regard to case", "[ transformadores ]\r\n  TRANSFORMADO = 0\r\n",
       "[ transformadores ]\r\nTRANSFORMADO=1\r\n"},
      {"key added after the section's last line, before blank lines", "[Transformadores]\r\nOtro=7\r\n\r\n[B]\r\nz=1\r\n",
       "[Transformadores]\r\nOtro=7\r\nTransformado=1\r\n\r\n[B]\r\nz=1\r\n"},
      {"same key in a later section untouched", "[B]\r\nTransformado=5\r\n[Transformadores]\r\n",
       "[B]\r\nTransformado=5\r\n[Transformadores]\r\nTransformado=1\r\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from its own text, so the cases do not depend on one another.
    EXPECT_EQ(WithProfileValue(c.before, "Transformadores", "Transformado", "1"), c.after) << c.name;
  }
}

}  // namespace
}  // namespace enlazora::platform
#endif
