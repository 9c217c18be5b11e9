// The tests ask for impossible allocations on purpose; the allocator must then
// return null instead of ending the process.
extern "C" __attribute__((used, visibility("default"))) char const* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

// The same for the ThreadSanitizer build.
extern "C" __attribute__((used, visibility("default"))) char const* __tsan_default_options()
{
    return "allocator_may_return_null=1";
}
