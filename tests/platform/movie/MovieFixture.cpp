/*
 * Gives the movie tests a capture of the log, a host that records what movies ask of it, and a
 * fixture that loads scripts from a scratch folder made for each test. A dumper client appends
 * every printed line to one static list, which SetUp clears and LogCount searches. RecordingHost
 * writes each invalidation and host call down as text, keeps the current call's arguments, runs
 * onCall and then returns the set answer, and serves images from its map. Make writes the script,
 * creates the movie against that host, loads it, then steps the host's frame and clears the
 * loading's invalidations.
 */
#include "MovieFixture.h"

#include "foundation/base/Dumper.h"

#include <cstring>
#include <fstream>
#include <unistd.h>

namespace {

class CaptureClient : public IDumperClient
{
public:
    void OnPrint(eDumpEvent, const char* text) override { LogLines().push_back(text); }
    void OnDump(eDumpEvent, const void*, unsigned) override {}
};

std::string Describe(const movie::Value& value)
{
    switch (value.type)
    {
    case movie::Value::Boolean: return value.boolean ? "true" : "false";
    case movie::Value::Number:
    {
        char text[32];
        // "%g" keeps six significant digits: 12345.678 is written as 12345.7.
        std::snprintf(text, sizeof(text), "%g", value.number);
        return text;
    }
    case movie::Value::String: return "\"" + value.text + "\"";
    // Any other type, nil among them, is written as nil.
    default: return "nil";
    }
}

} // namespace

std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

int LogCount(const std::string& text)
{
    int count = 0;
    for (const std::string& line : LogLines())
        count += line.find(text) != std::string::npos;
    return count;
}

void RecordingHost::Invalidate(const movie::Rect* rect)
{
    // A null rect invalidates the whole movie.
    if (!rect)
    {
        invalidations.push_back("all");
        return;
    }
    invalidations.push_back(std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                            std::to_string(rect->right) + "," + std::to_string(rect->bottom));
}

movie::Value RecordingHost::CallHost(const std::string& name, const std::vector<movie::Value>& args)
{
    std::string call = name + "(";
    for (size_t i = 0; i < args.size(); ++i)
        call += (i ? ", " : "") + Describe(args[i]);
    calls.push_back(call + ")");
    // The arguments are stored before onCall runs, so the callback can read them and change the
    // answer it returns.
    this->args = args;
    if (onCall)
        onCall(name);
    return answer;
}

bool RecordingHost::LoadImage(const std::string& name, movie::Image& image, std::string& error)
{
    auto found = images.find(name);
    if (found == images.end())
    {
        error = "not among the test's images";
        return false;
    }
    image = found->second;
    return true;
}

void MovieTest::SetUp()
{
    // The static makes the client register once per process, while every test still asserts that
    // the registration succeeded.
    static bool registered = Dumper::Instance().RegisterClient(new CaptureClient);
    ASSERT_TRUE(registered);
    LogLines().clear();
    // The process id and the test's name keep runs and tests apart; removing first clears anything
    // left under the same name.
    _scratch =
        std::filesystem::temp_directory_path() / ("bm_movie_" + std::to_string(getpid()) + "_" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(_scratch);
    std::filesystem::create_directories(_scratch);
}

void MovieTest::TearDown() { std::filesystem::remove_all(_scratch); }

std::filesystem::path MovieTest::Write(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = _scratch / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::unique_ptr<movie::Movie> MovieTest::Make(const std::string& script, int width, int height, const std::string& name)
{
    const std::filesystem::path path = Write(name + ".lua", script);
    std::unique_ptr<movie::Movie> made = movie::Movie::Create(name, width, height, &_host);
    EXPECT_TRUE(made);
    if (made)
        made->Load(path.string(), "swf/" + name + ".lua");
    // The frame is stepped after loading, so the movie plays in a later frame than the one it
    // loaded in.
    ++_host.frame; // loaded in a frame of its own, as a layer's movie is
    _host.invalidations.clear();
    return made;
}

void MovieTest::HoldToEntryBounds()
{
    movie::MovieGroup::Bounds bounds;
    bounds.movie = {1.0, 1000.0};
    bounds.together = {1.0, 1000.0};
    bounds.memory = size_t(1) << 40;
    _host.group = std::make_shared<movie::MovieGroup>(bounds);
}

uint32_t MovieTest::Pixel(const movie::Movie& movie, int x, int y)
{
    uint32_t pixel = 0;
    // Each pixel is 4 bytes: with a stride of 256, (8, 8) starts at 8 * 256 + 8 * 4 = 2080.
    std::memcpy(&pixel, movie.GetPixels() + size_t(y) * movie.GetStride() + size_t(x) * 4, 4);
    return pixel;
}
