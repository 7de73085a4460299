"""A host that loads NORVA_EIGSOL through ctypes, installs a Python sender
and solves A x = lambda B x with A = diag(2, 1), B = I."""
import ctypes
import sys

lib = ctypes.CDLL(sys.argv[1])

SENDER = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_ssize_t, ctypes.c_int32,
                          ctypes.c_uint32, ctypes.c_size_t, ctypes.c_ssize_t)
messages = []


def sender(dialog, control, message, first, second):
    messages.append((dialog, control, message, first, second))
    return 0


callback = SENDER(sender)  # kept alive for as long as it is installed
lib.EIGSOLVE_SET_SENDER.argtypes = [SENDER]
lib.EIGSOLVE_SET_SENDER.restype = None
lib.EIGSOLVE_SET_SENDER(callback)

I32, F64 = ctypes.c_int32, ctypes.c_double
n = 2
job, rng, order = I32(1), I32(0), I32(n)
a = (F64 * 4)(2.0, 0.0, 0.0, 1.0)
b = (F64 * 4)(1.0, 0.0, 0.0, 1.0)
vl, vu, il, iu, abstol = F64(0), F64(0), I32(1), I32(1), F64(0)
m = I32(-1)
w = (F64 * n)()
z = (F64 * 4)()
lwork = I32(8 * n)
work = (F64 * (8 * n))()
iwork = (I32 * (5 * n))()
ifail = (I32 * n)()
info = I32(-999)
dialog, control = I32(77), I32(5)
lib.EIGSOLVE.restype = None
lib.EIGSOLVE(ctypes.byref(job), ctypes.byref(rng), ctypes.byref(order), a, b,
             ctypes.byref(vl), ctypes.byref(vu), ctypes.byref(il), ctypes.byref(iu),
             ctypes.byref(abstol), ctypes.byref(m), w, z, work, ctypes.byref(lwork),
             iwork, ifail, ctypes.byref(info), ctypes.byref(dialog), ctypes.byref(control))
lib.EIGSOLVE_SET_SENDER(SENDER())  # a null sender: nothing more is delivered

failures = []
if info.value != 0 or m.value != 2:
    failures.append(f"INFO={info.value} M={m.value}")
if list(w) != [1.0, 2.0]:
    failures.append(f"W={list(w)}")
if [abs(v) for v in z] != [0.0, 1.0, 1.0, 0.0]:
    failures.append(f"Z={list(z)}")
expected = [(77, 5, 9998, p, 0) for p in (0, 3, 10, 80, 100, 100)]
if messages != expected:
    failures.append(f"messages {messages}")
for f in failures:
    print("FAILED:", f)
print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
sys.exit(1 if failures else 0)
