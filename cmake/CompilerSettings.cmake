# Compiler and cache settings shared by every area.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

# Source paths enter objects (file names in logs, debug information) relative to the
# checkout, so a fresh clone elsewhere hits the compiler cache and builds the same bytes.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# Sources compile in batches, one translation unit per batch: headers are parsed once per
# batch instead of once per file. File-local names must therefore be unique in a target.
option(BRAMBLETON_UNITY "Compile each target's sources in unity batches" ON)
set(BRAMBLETON_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity batch")
set(CMAKE_UNITY_BUILD ${BRAMBLETON_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${BRAMBLETON_UNITY_BATCH_SIZE})
if(BRAMBLETON_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A batch includes its sources as if they were headers, so the compiler would flag every
  # test fixture in an anonymous namespace; inside one source file that is what it should be.
  add_compile_options(-Wno-subobject-linkage)
endif()

# Line tables are all the debug information the usual builds carry: enough for stack traces
# and sanitizer reports, a fraction of the compile and link cost of full information.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -g1 -DNDEBUG" CACHE STRING "" FORCE)

# Numbers checked by tests must not depend on the build machine: no host-specific
# instruction sets and no fused multiply-add contraction.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-strict-aliasing)

# The vector-math layer (Runtime/core/math/Float4.h) compiles its SSE2 side where the target has
# it; OFF compiles its scalar side everywhere, as on the arm64 device. The instrumented build
# uses OFF, so CI compiles and tests both sides. Only OFF adds a definition: the header's
# default is the vector side.
option(BRAMBLETON_SIMD "Compile the vector-math layer's SSE2 side where the target has it" ON)
if(NOT BRAMBLETON_SIMD)
  add_compile_definitions(BRAMBLETON_SIMD=0)
endif()

if(BRAMBLETON_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  set(BRAMBLETON_PLAIN_MALLOC ON CACHE BOOL "" FORCE)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Script-to-engine calls reach the engine's functions through pointers typed with the script
    # side's classes where the engine names their common base; the layouts agree by design, and
    # clang's function-type check (which gcc does not have) would stop at every such call.
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

# The thread checker's build (scripts/tsan): every memory label on plain malloc, so that the
# checker sees every block's accesses and the allocators' own lock-free code stays out of it.
option(BRAMBLETON_TSAN "Build with ThreadSanitizer" OFF)
if(BRAMBLETON_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  set(BRAMBLETON_PLAIN_MALLOC ON CACHE BOOL "" FORCE)
endif()

# The instrumented build (scripts/build-instrumented) also gives every source the fuzzers'
# coverage instrumentation, so one build serves the sanitizer test pass and every fuzzer; only
# the fuzzers link libFuzzer itself.
option(BRAMBLETON_FUZZ "Build the fuzzers and instrument every source for them (clang only)" OFF)
if(BRAMBLETON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BRAMBLETON_FUZZ needs clang (scripts/build-instrumented sets it up)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize-recover=all)
endif()

# lld links the large test programs several times faster than the system's default linker,
# with either compiler.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

find_package(Threads REQUIRED)
