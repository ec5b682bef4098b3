#include "common/data_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/data_limits.h"
#include "common/failure_reason.h"
#include "not_a_file.h"
#include "platform/memory_files.h"
#include "temp_folder.h"

namespace {

constexpr const char* kName = "values.dat";

class DataReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ClearFailureReason(); }
    void TearDown() override { platform::DropMemoryFiles(); }

    static void Hold(const std::string& text) {
        platform::HoldMemoryFile(kName, text.data(), text.size());
    }
};

TEST_F(DataReaderTest, ReadsSignedWholeNumbersAcrossAnyWhiteSpace) {
    Hold(" 12\t-7\n+3\r\n\v\f0  2147483647 -2147483648\n");
    DataReader in(kName);
    ASSERT_TRUE(in.Open());
    std::vector<int> values;
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        ASSERT_TRUE(in.Read(value, i == 5)) << FailureReason();
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<int>{12, -7, 3, 0, 2147483647, -2147483647 - 1}));
    EXPECT_EQ(in.ValuesRead(), 6);
    EXPECT_EQ(FailureReason(), "");
}

struct Refusal {
    const char* name;
    std::string text;
    int expected;  // the layout's values in all, when the reader knows; 0 if not
    int good;      // values read before the refusal
    std::string reason;
};

void PrintTo(const Refusal& row, std::ostream* out) {
    *out << row.name;
}

class RefusedText : public DataReaderTest, public ::testing::WithParamInterface<Refusal> {};

// Each value but the last is read as a value that must stand alone; the
// refusal says where the text went wrong.
TEST_P(RefusedText, SaysWhereItWentWrong) {
    const Refusal& row = GetParam();
    Hold(row.text);
    DataReader in(kName);
    in.Expect(row.expected);
    ASSERT_TRUE(in.Open());
    int value = 0;
    for (int i = 0; i < row.good; ++i) {
        ASSERT_TRUE(in.Read(value)) << i << ": " << FailureReason();
    }
    EXPECT_FALSE(in.Read(value));
    EXPECT_EQ(FailureReason(), std::string(kName) + ": " + row.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedText,
    ::testing::Values(
        Refusal{"empty", "", 0, 0, "holds no values"},
        Refusal{"only_white_space", " \n\t ", 86, 0, "holds no values"},
        Refusal{"ends_early", "1 2\n", 0, 2, "ends after 2 values"},
        Refusal{"ends_after_one", "1", 0, 1, "ends after 1 value"},
        Refusal{"ends_early_of_a_known_layout", "1 2 3", 86, 3, "ends after 3 of its 86 values"},
        Refusal{"a_fraction", "1 16.5 3", 0, 1, "value 2, \"16.5\", is not a whole number"},
        Refusal{"letters_on_a_value", "1 12abc 3", 0, 1, "value 2, \"12abc\", is not a whole number"},
        Refusal{"a_word", "left", 0, 0, "value 1, \"left\", is not a whole number"},
        Refusal{"a_sign_alone", "- 1", 0, 0, "value 1, \"-\", is not a whole number"},
        Refusal{"a_sign_twice", "+-1", 0, 0, "value 1, \"+-1\", is not a whole number"},
        Refusal{"an_end_of_file_mark_glued_to_a_value", "7\x1A 8", 0, 0,
                "value 1, \"7\\x1A\", is not a whole number"},
        Refusal{"a_long_word_shown_cut",
                "1 " + std::string(30, 'w'), 0, 1,
                "value 2, \"" + std::string(20, 'w') + "\"..., is not a whole number"},
        Refusal{"above_int", "2147483648", 0, 0, "value 1, \"2147483648\", does not fit in 32 bits"},
        Refusal{"below_int", "-2147483649", 0, 0, "value 1, \"-2147483649\", does not fit in 32 bits"},
        Refusal{"far_above_int", "99999999999999999999999", 0, 0,
                "value 1, \"99999999999999999999\"..., does not fit in 32 bits"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A refused value is shown byte for byte, so that the line tells what to
// look for in the file and no two values give the same line: a backslash,
// a double quote, a byte that would not print and a hex digit right after
// such a byte's escape are each shown so that they cannot be taken for
// anything else, and a value cut short says so outside the quotes.
TEST_F(DataReaderTest, ShowsARefusedValueSoThatNoTwoLookAlike) {
    const std::string nul(1, '\0');
    const std::string w19(19, 'w');
    struct Shown {
        std::string value;
        std::string shown;
    };
    const Shown cases[] = {
        {"12abc", R"("12abc")"},
        {"1\"2", R"("1\"2")"},
        {"1\\2", R"("1\\2")"},
        {nul, R"("\x00")"},
        {R"(\x00)", R"("\\x00")"},
        {nul + "32", R"("\x00\x33\x32")"},
        {nul + "x32", R"("\x00x32")"},
        {"7\x1A" "b", R"("7\x1A\x62")"},
        {"7\x1A" "g", R"("7\x1Ag")"},
        {"\xFF" "F", R"("\xFF\x46")"},
        {"\\\x01", R"("\\\x01")"},
        {"-\"", R"("-\"")"},
        // Twenty bytes are shown whole, dots and all; past that the value
        // is cut, escapes kept whole.
        {std::string(17, 'w') + "...", '"' + std::string(17, 'w') + R"(...")"},
        {w19 + "x", '"' + w19 + R"(x")"},
        {w19 + "xy", '"' + w19 + R"(x"...)"},
        {w19 + "\x01" "2", '"' + w19 + R"(\x01"...)"},
    };
    std::set<std::string> lines;
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.shown);
        ClearFailureReason();
        Hold(c.value + " 1");
        DataReader in(kName);
        ASSERT_TRUE(in.Open());
        int value = 0;
        EXPECT_FALSE(in.Read(value));
        EXPECT_EQ(FailureReason(),
                  std::string(kName) + ": value 1, " + c.shown + ", is not a whole number");
        lines.insert(FailureReason());
    }
    EXPECT_EQ(lines.size(), std::size(cases));
}

// Nothing after the last value's digits is read, whatever it is; what is
// no number at all is still refused.
TEST_F(DataReaderTest, LooksAtNothingAfterTheLastValue) {
    struct Ending {
        std::string text;
        bool read;
    };
    const Ending endings[] = {{"4 7\x1A", true}, {"4 7x", true},  {"4 7.5", true},
                              {"4 -7-", true},   {"4 x", false},  {"4 -x", false}};
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.text);
        Hold(ending.text);
        DataReader in(kName);
        ASSERT_TRUE(in.Open());
        int first = 0;
        int last = 0;
        ASSERT_TRUE(in.Read(first));
        EXPECT_EQ(in.ReadLast(last), ending.read) << FailureReason();
        if (ending.read) {
            EXPECT_EQ(std::abs(last), 7);
        }
    }
}

// A count that is the last value only when it is zero: read as the last,
// then made to stand alone when it is not.
TEST_F(DataReaderTest, AValueThatIsNotTheLastAfterAllMustStandAlone) {
    for (const std::string text : {"3 1", "3\n", "3abc 1"}) {
        SCOPED_TRACE(text);
        Hold(text);
        DataReader in(kName);
        ASSERT_TRUE(in.Open());
        int count = 0;
        ASSERT_TRUE(in.ReadLast(count));
        EXPECT_EQ(count, 3);
        const bool alone = text != "3abc 1";
        EXPECT_EQ(in.StandsAlone(), alone);
        if (!alone) {
            EXPECT_EQ(FailureReason(), std::string(kName) + ": value 1, \"3abc\", is not a whole number");
        }
    }
}

// Every byte the reader takes counts toward the bound: white space and
// digits alike. A file whose last value ends the bound's last byte is read
// whole, whatever byte comes after it; one more byte before it, or digits
// running past it, is refused.
TEST_F(DataReaderTest, ReadsNoFurtherThanTheByteBound) {
    const std::string bound = std::string(kName) + ": more than 4 MiB before its last value";
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const std::string upToTheBound(kMaxDataFileBytes - 2, ' ');
    const Case cases[] = {
        {"white space up to the bound", upToTheBound + "79", true},
        {"one byte of white space more", upToTheBound + " 79", false},
        {"a line break after the bound", upToTheBound + "79\n", true},
        {"an end-of-file mark after the bound", upToTheBound + "79\x1A", true},
        {"digits past the bound", std::string(kMaxDataFileBytes + 100, '1'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearFailureReason();
        Hold(c.text);
        DataReader in(kName);
        ASSERT_TRUE(in.Open());
        int value = 0;
        EXPECT_EQ(in.ReadLast(value), c.read);
        EXPECT_EQ(FailureReason(), c.read ? "" : bound);
        if (c.read) {
            EXPECT_EQ(value, 79);
        }
    }
}

// A value that ends at the bound stands alone there; only a value after
// it lies beyond the bound.
TEST_F(DataReaderTest, AValueEndingAtTheBoundStandsAloneButNoValueFollowsIt) {
    Hold(std::string(kMaxDataFileBytes - 2, ' ') + "79 5");
    DataReader in(kName);
    ASSERT_TRUE(in.Open());
    int value = 0;
    ASSERT_TRUE(in.Read(value)) << FailureReason();
    EXPECT_EQ(value, 79);
    EXPECT_FALSE(in.Read(value));
    EXPECT_EQ(FailureReason(), std::string(kName) + ": more than 4 MiB before its last value");
}

// Before the bound, a file that ends is no bigger a fault than it is.
TEST_F(DataReaderTest, AFileEndingAtTheBoundEndsEarlyOnlyWhenItDoes) {
    Hold(std::string(kMaxDataFileBytes - 2, ' ') + "79");
    DataReader in(kName);
    ASSERT_TRUE(in.Open());
    int value = 0;
    ASSERT_TRUE(in.Read(value));
    EXPECT_FALSE(in.Read(value));
    EXPECT_EQ(FailureReason(), std::string(kName) + ": ends after 1 value");
}

TEST_F(DataReaderTest, SaysWhyAFileCannotBeOpenedOrRead) {
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.Path() / kName;
    for (const testing_support::NotAFile& row : testing_support::kNotAFile) {
        SCOPED_TRACE(row.name);
        ClearFailureReason();
        testing_support::NotAFileOnDisk standIn(row, path);
        EXPECT_FALSE(standIn.WithinDeadline([] {
            DataReader in(kName);
            int value = 0;
            return in.Open() && in.ReadLast(value);
        }));
        EXPECT_EQ(FailureReason(), std::string(kName) + ": " + row.reason);
    }
    // A regular file whose every read fails.
    std::filesystem::create_symlink("/proc/self/mem", path);
    DataReader in(kName);
    ASSERT_TRUE(in.Open());
    int value = 0;
    EXPECT_FALSE(in.ReadLast(value));
    EXPECT_EQ(FailureReason(), std::string(kName) + ": cannot be read");
}

}  // namespace
