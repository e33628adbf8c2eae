// The sanitizer's defaults for every fuzz target. A freed block waits in a quarantine of 16 MB
// instead of 256 MB, fresh blocks are not filled and freed memory is not handed back to the
// system: with the defaults, each run's buffers land on fresh pages, and faulting them in (and
// flushing them out) cost more than the readers' own work. A use after free is still caught
// while the block waits, which covers a run's own frees.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=-1";
}
