// The in-house tests ask for copies of files that claim gigabytes; the allocator must then return null
// instead of ending the process or reserving the memory.
extern "C" __attribute__((used, visibility("default"))) char const* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=1024";
}
