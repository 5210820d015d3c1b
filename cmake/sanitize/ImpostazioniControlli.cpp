// Settings read by the address, leak and undefined-behaviour checkers at start-up (checked
// builds only). A setting in the environment still wins over these.

extern "C" {

const char *__asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Memory that system libraries keep for the life of the process, on purpose: they are not ours
// to free. Each line names the library; our own code is never listed here.
const char *__lsan_default_suppressions()
{
    return "";
}

}
