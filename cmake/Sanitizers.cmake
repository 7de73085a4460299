# Sanitized builds (scripts/ci-sanitizers, scripts/ci-fuzz): every finding
# ends the program, so that a test or a fuzz run fails on it.
if(FLAMMA_SANITIZE OR FLAMMA_FUZZ)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(${sanitizers})
endif()
if(FLAMMA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "FLAMMA_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage feedback for the fuzzer in every library; the targets add the
  # fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# interpreter_test(<test>): a test that loads a library into an interpreter
# that is not sanitized (Python's ctypes). In a sanitized build the runtime
# must be loaded first, and the interpreter's own allocations are not the
# library's leaks.
function(interpreter_test test)
  if(FLAMMA_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                    OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "LD_PRELOAD=${asan_runtime};ASAN_OPTIONS=detect_leaks=0")
  endif()
endfunction()
