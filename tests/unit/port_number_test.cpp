// The one reading of a port number that the WEB line and the network dialog
// share: which texts are ports, and which are not.
#include "core/port_number.h"

#include <gtest/gtest.h>

namespace {

struct PortCase {
    const char* what;
    const char* text;
    int port;
};

class PortNumber : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortNumber, ReadsOnlyDigitsInRange)
{
    const PortCase& c = GetParam();
    EXPECT_EQ(c.port, parse_port(c.text)) << c.what << ": \"" << (c.text ? c.text : "(null)") << '"';
}

const PortCase port_cases[] = {
    {"a usual port", "8080", 8080},
    {"the lowest", "1", 1},
    {"the highest", "65535", 65535},
    {"leading zeros are only digits", "008080", 8080},
    {"zero is no port", "0", PORT_INVALID},
    {"zeros alone are still zero", "0000", PORT_INVALID},
    {"one past the highest", "65536", PORT_INVALID},
    {"the dialog's old upper bound", "99999", PORT_INVALID},
    {"past the range by a digit more", "655350", PORT_INVALID},
    // Would wrap a 32-bit or 64-bit number read without a bound.
    {"far too many digits", "99999999999999999999", PORT_INVALID},
    {"2^32 + 80, which wraps to 80", "4294967376", PORT_INVALID},
    {"nothing", "", PORT_INVALID},
    {"no text at all", nullptr, PORT_INVALID},
    {"a word", "aan", PORT_INVALID},
    {"digits then letters", "8080x", PORT_INVALID},
    {"letters then digits", "x8080", PORT_INVALID},
    {"a minus sign", "-80", PORT_INVALID},
    {"a plus sign", "+80", PORT_INVALID},
    {"a blank before", " 80", PORT_INVALID},
    {"a blank after", "80 ", PORT_INVALID},
    {"a tab after", "80\t", PORT_INVALID},
    {"a decimal point", "80.0", PORT_INVALID},
    {"a hexadecimal form", "0x50", PORT_INVALID},
    {"full-width digits in UTF-8", "\xEF\xBC\x98\xEF\xBC\x90", PORT_INVALID},
};

INSTANTIATE_TEST_SUITE_P(Texts, PortNumber, ::testing::ValuesIn(port_cases));

} // namespace
