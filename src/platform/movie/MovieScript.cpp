/*
 * Runs one movie's Lua script inside an interpreter state whose memory and time are metered by a
 * ScriptBudget. Load builds the state on the budget's allocator, and Setup opens a trimmed set of
 * libraries, then runs the translated helper chunk and the movie's source. Each entry (Call,
 * Handle, Draw, Frame, GetLength, SetLoop) packs its arguments into a small struct and passes it
 * to Protected, which runs a trampoline under lua_cpcall. Protected refills the budget on the
 * outermost entry, reports the time to the group, tells errors and closes the state once the
 * budget is spent. _running counts nested entries, so closing and collecting wait until no call is
 * under way.
 */
#include "platform/movie/MovieScript.h"

#include "foundation/base/Path.h"
#include "foundation/lua/DataParser.h"
#include "foundation/lua/LibraryWork.h"
#include "foundation/lua/PatternLimit.h"
#include "platform/movie/Canvas.h"
#include "platform/movie/MovieContext.h"
#include "platform/movie/MovieGroup.h"
#include "platform/movie/MovieLibrary.h"
#include "platform/movie/Paint.h"
#include "platform/movie/ScriptBudget.h"

#include <lua.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace movie {

namespace {

// Globals of the basic library a movie has no use for: files, chunks from text, modules,
// environments, coroutines and the collector.
const char* const kRemovedGlobals[] = {"dofile",    "loadfile",       "load",    "loadstring", "require",
                                       "module",    "getfenv",        "setfenv", "gcinfo",     "newproxy",
                                       "coroutine", "collectgarbage", "package", "print"};

// Handed to OpenLibraries as its light userdata; canvasRef receives the registry reference of the
// canvas, which Draw pushes later.
struct SetupData
{
    MovieContext* context;
    Canvas* canvas;
    int* canvasRef;
};

int OpenLibraries(lua_State* L)
{
    // Each opener is called as a Lua function, so any error it raises goes to the enclosing
    // lua_cpcall.
    const lua_CFunction openers[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
    for (lua_CFunction open : openers)
    {
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // The clearing comes after the openers, because the base library defines most of these names.
    for (const char* name : kRemovedGlobals)
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    // These installs follow luaopen_base, so the guarded pcall and xpcall replace the ones it
    // registered.
    BoundStringPatterns(L, ScriptBudget::Charge);
    BoundLibraryWork(L, ScriptBudget::Charge);
    ScriptBudget::GuardCatches(L);
    // lua_cpcall passes its data as the only stack argument, a light userdata at index 1.
    auto* setup = static_cast<SetupData*>(lua_touserdata(L, 1));
    RegisterMovieLibrary(L, *setup->context);
    RegisterPaint(L);
    Canvas::Register(L);
    // luaL_ref pops the canvas pushed here and keeps it in the registry, so no global has to hold
    // it.
    setup->canvas->Push(L);
    *setup->canvasRef = luaL_ref(L, LUA_REGISTRYINDEX);
    return 0;
}

// Both pointers refer to strings owned by Setup that live for the whole protected call.
struct ChunkData
{
    const std::string* source;
    const std::string* name;
};

// Compiles translated source and runs it with the generic-for adjustment as its argument.
int ChunkTrampoline(lua_State* L)
{
    auto* data = static_cast<ChunkData*>(lua_touserdata(L, 1));
    // The compile error is on top, and lua_error hands it to lua_cpcall, so Protected reports it
    // like a runtime error.
    if (luaL_loadbuffer(L, data->source->data(), data->source->size(), data->name->c_str()) != 0)
        return lua_error(L);
    // The chunk receives DataForIn as its single vararg.
    lua_pushcfunction(L, DataForIn);
    lua_call(L, 1, 0);
    return 0;
}

void PushValue(lua_State* L, const Value& value)
{
    switch (value.type)
    {
    case Value::Boolean: lua_pushboolean(L, value.boolean); break;
    case Value::Number: lua_pushnumber(L, value.number); break;
    case Value::String: lua_pushlstring(L, value.text.data(), value.text.size()); break;
    // Value types other than boolean, number and string reach the script as nil.
    default: lua_pushnil(L); break;
    }
}

// The error of a failed entry, read without allocating: a text as it is, a number formatted here
// as the interpreter would.
std::string ErrorText(lua_State* L)
{
    switch (lua_type(L, -1))
    {
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* message = lua_tolstring(L, -1, &length);
        return MovieContext::Excerpt(std::string_view(message, length));
    }
    case LUA_TNUMBER:
    {
        char text[LUAI_MAXNUMBER2STR];
        std::snprintf(text, sizeof text, LUA_NUMBER_FMT, lua_tonumber(L, -1));
        return text;
    }
    // An error raised as a table, nil or userdata is reported with this fixed text.
    default: return "an error without a message";
    }
}

bool ReadFile(const std::string& path, std::string& text, std::string& error)
{
    std::ifstream file(ResolvePath(path), std::ios::binary);
    if (!file)
    {
        error = "cannot be read";
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg gives -1 on failure, caught by size < 0; a file over MaxScriptBytes (4 << 20, so
    // 4194304 bytes) is refused before anything is read.
    if (size < 0 || size_t(size) > MovieScript::MaxScriptBytes)
    {
        error = "is larger than a movie may be";
        return false;
    }
    // Seeking back to the start is needed, because the size check left the position at the end.
    file.seekg(0);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// missing is set only when the global is not a function; result is written only after a call.
struct CallData
{
    const std::string* name;
    const std::vector<Value>* args;
    Value* result;
    bool missing;
};

int CallTrampoline(lua_State* L)
{
    auto* data = static_cast<CallData*>(lua_touserdata(L, 1));
    lua_getglobal(L, data->name->c_str());
    if (!lua_isfunction(L, -1))
    {
        data->missing = true;
        return 0;
    }
    // One slot per argument plus the function; luaL_checkstack raises a Lua error when the stack
    // cannot grow that far.
    luaL_checkstack(L, int(data->args->size()) + 1, "too many arguments");
    for (const Value& value : *data->args)
        PushValue(L, value);
    // Exactly one result is kept: a function that returns nothing yields nil, and a nil, table or
    // function result becomes an empty Value.
    lua_call(L, int(data->args->size()), 1);
    switch (lua_type(L, -1))
    {
    case LUA_TBOOLEAN: *data->result = Value::FromBool(lua_toboolean(L, -1)); break;
    case LUA_TNUMBER: *data->result = Value::FromNumber(lua_tonumber(L, -1)); break;
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        *data->result = Value::FromString(std::string(text, length));
        break;
    }
    default: *data->result = Value(); break;
    }
    return 0;
}

// args refers to the caller's initializer list, which stays valid while Handle's protected call
// lasts.
struct HandleData
{
    const char* name;
    std::initializer_list<double> args;
    int canvasRef; // the canvas instead of numbers, when 0 or more
};

int HandleTrampoline(lua_State* L)
{
    auto* data = static_cast<HandleData*>(lua_touserdata(L, 1));
    lua_getglobal(L, data->name);
    // A movie without the handler calls nothing, and the entry still succeeds.
    if (!lua_isfunction(L, -1))
        return 0;
    // Draw passes the canvas reference; Handle passes -1 and sends its numbers.
    if (data->canvasRef >= 0)
    {
        lua_rawgeti(L, LUA_REGISTRYINDEX, data->canvasRef);
        lua_call(L, 1, 0);
        return 0;
    }
    for (double arg : data->args)
        lua_pushnumber(L, arg);
    lua_call(L, int(data->args.size()), 0);
    return 0;
}

struct FrameData
{
    double dt;
    int frame;
    double time;
};

int FrameTrampoline(lua_State* L)
{
    auto* data = static_cast<FrameData*>(lua_touserdata(L, 1));
    lua_getglobal(L, "movie");
    // When movie is not a table the fields are skipped, but the handlers below still run.
    if (lua_istable(L, -1))
    {
        lua_pushnumber(L, data->frame);
        lua_setfield(L, -2, "frame");
        lua_pushnumber(L, data->time);
        lua_setfield(L, -2, "time");
    }
    lua_pop(L, 1);
    // __frame runs before Update, each with dt; a name that is not a function is popped and
    // skipped.
    for (const char* name : {"__frame", "Update"})
    {
        lua_getglobal(L, name);
        if (lua_isfunction(L, -1))
        {
            lua_pushnumber(L, data->dt);
            lua_call(L, 1, 0);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    return 0;
}

int LengthTrampoline(lua_State* L)
{
    auto* length = static_cast<int*>(lua_touserdata(L, 1));
    lua_getglobal(L, "movie");
    if (lua_istable(L, -1))
    {
        lua_getfield(L, -1, "length");
        // lua_tonumber gives 0 for a non-number, so only 1 <= length < 1e9 counts, truncated: 90.7
        // gives 90, 0.5 or nil gives 0. Without a movie table length keeps its 0.
        const double frames = lua_tonumber(L, -1);
        *length = frames >= 1.0 && frames < 1e9 ? int(frames) : 0;
    }
    return 0;
}

int LoopTrampoline(lua_State* L)
{
    const bool loop = *static_cast<bool*>(lua_touserdata(L, 1));
    lua_getglobal(L, "movie");
    if (lua_istable(L, -1))
    {
        lua_pushboolean(L, loop);
        lua_setfield(L, -2, "loop");
    }
    return 0;
}

} // namespace

std::unique_ptr<MovieScript> MovieScript::Load(MovieContext& context, Canvas& canvas, const std::string& path)
{
    std::unique_ptr<MovieScript> script(new MovieScript(context, canvas));
    // lua_newstate returns null when it cannot allocate the state; Setup reports its own failures
    // before returning false.
    if (!script->_L)
    {
        context.Report("no memory for the script");
        return nullptr;
    }
    if (!script->Setup(path))
        return nullptr;
    return script;
}

// The members are initialised in declaration order: _group before _budget, which takes its raw
// pointer, and _budget before _L, whose allocator is the budget.
MovieScript::MovieScript(MovieContext& context, Canvas& canvas)
    : _context(context), _canvas(canvas), _group(context.group),
      _budget(std::make_unique<ScriptBudget>(_group ? _group->GetBounds().movie : MovieGroup::Bounds().movie,
                                             _group.get(), *this)),
      _L(lua_newstate(ScriptBudget::Allocate, _budget.get()))
{
    // The context points to the script even when the state failed; the destructor clears it.
    _context.script = this;
    if (!_L)
        return;
    _budget->Watch(_L);
    if (_group)
        _group->Join(*this);
}

MovieScript::~MovieScript()
{
    // The group is left first, and the budget stops watching before the state closes. _L is null
    // when CloseStopped already closed it.
    if (_group)
        _group->Leave(*this);
    _context.script = nullptr;
    if (_L)
    {
        _budget->Unwatch();
        lua_close(_L);
    }
}

// A script stopped for its budget (work, time, memory or its share of the frames) would run away
// again on every later call: from then on it is not entered at all. A call made while another
// runs (through the host) keeps the outer budget, and its time is the outer call's. Once the
// protected call has returned nothing is allocated in the state: its allocator could be refused
// there, outside any protected call, or make the group collect.
bool MovieScript::Protected(lua_CFunction function, void* data)
{
    // A spent budget never enters again and answers false with nothing reported.
    if (_budget->IsSpent())
        return false;
    const bool outermost = _running == 0;
    if (outermost)
    {
        // Only the outermost entry refills; nested entries through the host spend the outer call's
        // work and time.
        const uint64_t frame = HostFrame();
        _budget->Refill(frame);
        if (_group)
            _group->Enter(frame);
    }
    // Refill itself stops the budget when the allowance for this frame is zero or less, so this
    // check follows it.
    const bool entered = !_budget->IsSpent(); // not past its share, or the group's, before it began
    int status = 0;
    std::string error;
    if (entered)
    {
        ++_running;
        status = lua_cpcall(_L, function, data);
        --_running;
        if (status != 0)
        {
            // The message is read before the pop, and ErrorText allocates nothing in the state.
            error = ErrorText(_L);
            lua_pop(_L, 1);
        }
    }
    if (outermost)
    {
        // Rest disarms the alarm and returns the seconds since Refill, which the group is charged
        // with.
        const double taken = _budget->Rest();
        if (_group)
            _group->Take(*this, taken, !_budget->IsLoaded());
    }
    if (status != 0)
        Tell(error);
    else if (_budget->IsSpent())
        Tell(_budget->StopReason());
    // It does nothing while nested; the outermost entry closes a stopped state after all inner
    // calls have returned.
    CloseStopped();
    if (outermost && _group)
        _group->Settle();
    return entered && status == 0;
}

// A stop is told once, by the call nested deepest (through the host) where it happened.
void MovieScript::Tell(std::string report)
{
    // Only the first report of a stopped script reaches the context. An outer entry that unwinds
    // the same stop is silent, because _stopReported stays true once the budget is spent.
    if (_budget->IsSpent())
        report += "; the movie is stopped and draws nothing from now on";
    if (!_stopReported)
        _context.Report(report);
    _stopReported = _budget->IsSpent();
}

// The host's frame; without a host every entry is a frame of its own.
uint64_t MovieScript::HostFrame() { return _context.host ? _context.host->GetFrame() : ++_entries; }

bool MovieScript::IsStopped() const { return _budget->IsSpent(); }

void MovieScript::StopOverShare() { _budget->StopOverShare(); }

void MovieScript::StopOutOfMemory() { _budget->StopOutOfMemory(); }

void MovieScript::WantCollection()
{
    if (_L)
        _budget->WantCollection();
}

void MovieScript::CollectBetweenCalls()
{
    if (_running == 0 && _L && !_budget->IsSpent())
        _budget->CollectNow();
}

// While a call runs it only says whether a stop or a collection is left to do; between calls it
// does that work and answers true.
bool MovieScript::Settle()
{
    if (_running > 0)
        return !_budget->IsSpent() && !_budget->IsCollectionWanted();
    if (_budget->IsSpent())
    {
        Tell(_budget->StopReason());
        CloseStopped();
    }
    else if (_budget->IsCollectionWanted())
    {
        _budget->CollectNow();
    }
    return true;
}

size_t MovieScript::GetScriptBytes() const { return _budget->Used(); }

size_t MovieScript::GetImageBytes() const { return _context.images.Bytes(); }

void MovieScript::CloseStopped()
{
    // A nested call or a live budget keeps the state. The images are cleared even when _L was
    // already closed.
    if (_running > 0 || !_budget->IsSpent())
        return;
    if (_L)
    {
        _budget->Unwatch();
        lua_close(_L);
        _L = nullptr;
    }
    _context.images.Clear();
}

// The libraries, the helpers, then the movie itself. Chunks are in the data language and are
// translated first; a generic "for" over a table needs the adjustment every chunk gets.
bool MovieScript::Setup(const std::string& path)
{
    // The libraries open in their own protected call before the file is read, so a failed open
    // reports nothing about the path.
    SetupData setup{&_context, &_canvas, &_canvasRef};
    if (!Protected(OpenLibraries, &setup))
        return false;

    std::string source, error;
    if (!ReadFile(path, source, error))
    {
        _context.Report("the script \"" + path + "\" " + error);
        return false;
    }
    // The helpers run first, so their globals exist when the movie's source runs.
    const std::pair<const char*, const std::string*> chunks[] = {{"=movie helpers", &MoviePrelude()},
                                                                 {nullptr, &source}};
    for (const auto& [chunk, text] : chunks)
    {
        // The movie's chunk is named after the context: a name of intro becomes "@intro".
        const std::string chunkName = chunk ? chunk : "@" + _context.name;
        std::string translated;
        // Translation errors are reported directly, without entering the state.
        if (!DataParser::Translate(text->data(), text->size(), chunkName, translated, error))
        {
            _context.Report(error);
            return false;
        }
        ChunkData data{&translated, &chunkName};
        // A failing helper chunk ends loading before the movie's source runs.
        if (!Protected(ChunkTrampoline, &data))
            return false;
    }
    // FinishLoading is reached only after both chunks ran.
    _budget->FinishLoading();
    return true;
}

bool MovieScript::Call(const std::string& name, const std::vector<Value>& args, Value& result, bool& missing)
{
    // When the script is stopped the trampoline never runs, so missing stays false and only the
    // false result tells.
    CallData data{&name, &args, &result, false};
    const bool ok = Protected(CallTrampoline, &data);
    missing = data.missing;
    return ok && !missing;
}

void MovieScript::Handle(const char* name, std::initializer_list<double> args)
{
    HandleData data{name, args, -1};
    Protected(HandleTrampoline, &data);
}

bool MovieScript::Draw()
{
    HandleData data{"Draw", {}, _canvasRef};
    // This returns false when the script is stopped or Draw raised an error.
    return Protected(HandleTrampoline, &data);
}

void MovieScript::Frame(double dt, int frame, double time)
{
    FrameData data{dt, frame, time};
    Protected(FrameTrampoline, &data);
}

int MovieScript::GetLength()
{
    int length = 0;
    // A stopped script or an error leaves the 0.
    Protected(LengthTrampoline, &length);
    return length;
}

// loop is read through a pointer to the parameter, which lives until Protected returns.
void MovieScript::SetLoop(bool loop) { Protected(LoopTrampoline, &loop); }

} // namespace movie
