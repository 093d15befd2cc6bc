// Crash reports and named pipes have no implementation on this platform.
// The pipe calls never produce a handle, so they never free one either: a
// handle passed in belongs to the caller.
#include "NyBase.h"
#include "c_api_guard.h"

namespace {

// The argument checks still run on this platform. Missing pointers or a zero size give
// NYBASE_ERR_INVALIDARG, and only well-formed calls get NYBASE_ERR_NOTIMPL.
NyResult notImplemented(bool argumentsPresent)
{
    return argumentsPresent ? NYBASE_ERR_NOTIMPL : NYBASE_ERR_INVALIDARG;
}

} // namespace

extern "C" {

// func is checked but never stored or called, and param is ignored.
NYBASE_API NyResult NyBase_RegisterCrashFunc(NyCrashFunc func, NyPointer /*param*/)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return notImplemented(func != nullptr); });
}

NYBASE_API NyResult NyBase_MakeCrashFile(const NyChar* /*fileName*/)
{
    // No argument is checked, so any name, including null, gives NYBASE_ERR_NOTIMPL.
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult { return NYBASE_ERR_NOTIMPL; });
}

NYBASE_API NyResult NyBase_OpenNamedPipeServer(const NyChar* name, NyNamedPipeServer* server)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // *server is never written, so it keeps whatever value the caller put there.
        return notImplemented(name != nullptr && server != nullptr);
    });
}

// The handle is neither closed nor freed.
NYBASE_API NyResult NyBase_CloseNamedPipeServer(NyNamedPipeServer server)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return notImplemented(server != nullptr); });
}

NYBASE_API NyResult NyBase_NamedPipeServerRead(NyNamedPipeServer server, NyByte* data, NyUInt size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // A zero size counts as a missing argument. Nothing is read into data.
        return notImplemented(server != nullptr && data != nullptr && size != 0);
    });
}

NYBASE_API NyResult NyBase_NamedPipeServerWrite(NyNamedPipeServer server, const NyByte* data,
                                                NyUInt size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // Nothing is sent, and data is only checked for null.
        return notImplemented(server != nullptr && data != nullptr && size != 0);
    });
}

// There is nothing to stop, so only the null check has any effect.
NYBASE_API NyResult NyBase_NamedPipeServerStop(NyNamedPipeServer server)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return notImplemented(server != nullptr); });
}

NYBASE_API NyResult NyBase_OpenNamedPipeClient(const NyChar* name, NyNamedPipeClient* client)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // *client is never written, so it keeps the caller's value.
        return notImplemented(name != nullptr && client != nullptr);
    });
}

// The handle is neither closed nor freed.
NYBASE_API NyResult NyBase_CloseNamedPipeClient(NyNamedPipeClient client)
{
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return notImplemented(client != nullptr); });
}

NYBASE_API NyResult NyBase_NamedPipeClientRead(NyNamedPipeClient client, NyByte* data, NyUInt size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // A zero size counts as a missing argument. Nothing is read into data.
        return notImplemented(client != nullptr && data != nullptr && size != 0);
    });
}

NYBASE_API NyResult NyBase_NamedPipeClientWrite(NyNamedPipeClient client, const NyByte* data,
                                                NyUInt size)
{
    return nybase::guarded(NYBASE_ERR_FAIL, [&]() -> NyResult {
        // Nothing is sent, and data is only checked for null.
        return notImplemented(client != nullptr && data != nullptr && size != 0);
    });
}

NYBASE_API NyResult NyBase_NamedPipeClientStop(NyNamedPipeClient client)
{
    // There is nothing to stop, so only the null check has any effect.
    return nybase::guarded(NYBASE_ERR_FAIL,
                           [&]() -> NyResult { return notImplemented(client != nullptr); });
}

} // extern "C"
