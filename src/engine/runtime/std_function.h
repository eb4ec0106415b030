#pragma once
// std::function on its own. The engine's most included headers hold callbacks as std::function;
// <functional> brings with it the searchers, the hash tables and the sorting algorithms (some
// 15,000 preprocessed lines in every file that reaches it). The standard library keeps
// std::function in a header of its own, which this includes where it is there. A file that needs
// the rest of <functional> (std::hash, std::bind, std::less ...) includes <functional> itself.
#if __has_include(<bits/std_function.h>)
#include <bits/std_function.h>
#else
#include <functional>
#endif
