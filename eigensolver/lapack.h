// Fortran interfaces of the LAPACK and BLAS routines the solver calls:
// every argument by reference, 32-bit integers, and the lengths of the
// character arguments passed by value after all other arguments.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

int32_t ilaenv_(const int32_t* ispec, const char* name, const char* opts,
                const int32_t* n1, const int32_t* n2, const int32_t* n3,
                const int32_t* n4, std::size_t name_len, std::size_t opts_len);

void dpotrf_(const char* uplo, const int32_t* n, double* a, const int32_t* lda,
             int32_t* info, std::size_t uplo_len);

void dsygst_(const int32_t* itype, const char* uplo, const int32_t* n, double* a,
             const int32_t* lda, const double* b, const int32_t* ldb, int32_t* info,
             std::size_t uplo_len);

void dsyevx_(const char* jobz, const char* range, const char* uplo, const int32_t* n,
             double* a, const int32_t* lda, const double* vl, const double* vu,
             const int32_t* il, const int32_t* iu, const double* abstol, int32_t* m,
             double* w, double* z, const int32_t* ldz, double* work,
             const int32_t* lwork, int32_t* iwork, int32_t* ifail, int32_t* info,
             std::size_t jobz_len, std::size_t range_len, std::size_t uplo_len);

void dtrsm_(const char* side, const char* uplo, const char* transa, const char* diag,
            const int32_t* m, const int32_t* n, const double* alpha, const double* a,
            const int32_t* lda, double* b, const int32_t* ldb, std::size_t side_len,
            std::size_t uplo_len, std::size_t transa_len, std::size_t diag_len);

// The driver EIGSOLVE follows; not called by the solver itself, only by the
// programs that compare it with the driver.
void dsygvx_(const int32_t* itype, const char* jobz, const char* range, const char* uplo,
             const int32_t* n, double* a, const int32_t* lda, double* b, const int32_t* ldb,
             const double* vl, const double* vu, const int32_t* il, const int32_t* iu,
             const double* abstol, int32_t* m, double* w, double* z, const int32_t* ldz,
             double* work, const int32_t* lwork, int32_t* iwork, int32_t* ifail, int32_t* info,
             std::size_t jobz_len, std::size_t range_len, std::size_t uplo_len);

}  // extern "C"
