"""A host that loads NORVA_SECTION through ctypes and asks SECTRES for the
resistances of a steel rectangle 0.2 by 0.3 (2 by 3 cells, strength 100) at
20 degrees C, then reads the order of the marker records of "mixta.res"."""
import ctypes
import os
import sys
import tempfile

lib = ctypes.CDLL(sys.argv[1])
I16, F32 = ctypes.c_int16, ctypes.c_float
P16, PF = ctypes.POINTER(I16), ctypes.POINTER(F32)
lib.SECTRES.argtypes = [P16, P16, P16, P16, PF, PF, PF, PF, PF, P16, PF, PF, PF, PF, PF, P16, PF, PF, PF]
lib.SECTRES.restype = None

failures = []
with tempfile.TemporaryDirectory() as folder:
    text = folder + "/"
    folder_arg = (I16 * 200)(*([ord(c) for c in text] + [32] * (200 - len(text))))
    nxc, nyc, mode = I16(2), I16(3), I16(2)
    seg = (I16 * 6)(1, 1, 1, 1, 1, 0)  # cell (2, 3) without material
    tfield = (F32 * (90 * 90))(*([20.0] * (90 * 90)))
    rmps, rmpsp, axtf, axcf = F32(-1), F32(-2), F32(-3), F32(-4)
    tcomp, ttens, kcomp, ktens, rroom = [(F32 * 400)() for _ in range(5)]
    for p, (t, k) in enumerate([(20.0, 1.0), (1200.0, 0.0)]):
        tcomp[p * 20] = ttens[p * 20] = t
        kcomp[p * 20] = ktens[p * 20] = k
    rroom[0] = rroom[20] = 100.0
    ncurve = (I16 * 40)()
    ncurve[0] = ncurve[20] = 2
    x = (F32 * 90)(*[0.1 * i for i in range(90)])
    y = (F32 * 90)(*[0.1 * i for i in range(90)])
    factor3 = F32(1.0)
    ref = ctypes.byref
    lib.SECTRES(folder_arg, ref(nxc), ref(nyc), seg, tfield, ref(rmps), ref(rmpsp), ref(axtf), ref(axcf),
                ref(mode), tcomp, ttens, kcomp, ktens, rroom, ncurve, x, y, ref(factor3))

    # Five cells of 0.01 at strength 100.
    if abs(axtf.value - 5.0) > 1e-5 or abs(axcf.value - 5.0) > 1e-5:
        failures.append(f"AXTF={axtf.value} AXCF={axcf.value}")
    with open(os.path.join(folder, "mixta.res"), "rb") as f:
        data = f.read()
    records = data.split(b"\r\n")
    if records[-1] != b"":
        failures.append("the last record does not end with CR LF")
    markers = [r.strip() for r in records if r.strip()[:3] in (b"POS", b"AXT")]
    markers = [m[:4] if m.startswith(b"POS") else m[:9] for m in markers]
    expected = [b"POS3"] + [b"POS1"] * 5 + [b"AXTF,AXCF", b"POS2", b"POS3", b"POS3", b"POS4"]
    if markers != expected:
        failures.append(f"markers {markers}")
    mss = [r for r in records if r.startswith(b" MSS")]
    if len(mss) != 90:
        failures.append(f"{len(mss)} MSS records")
    if b"RESISTANCE CAPACITY OF THE SECTION:" not in records:
        failures.append("no result group")
    # Both passes: rows 1 and 2 hold 2 each, row 3 one, so the axis lies
    # 0.025 above y = 0.1 (2.5 on each side) and the moment is
    # 1.5*0.1625 + 1*0.25 above minus 2*0.05 + 0.5*0.1125 below = 0.3375.
    for name, value in (("RMPSP", rmpsp.value), ("RMPS", rmps.value)):
        if abs(value - 0.3375) > 1e-6:
            failures.append(f"{name}={value}")
    axes = [r for r in records if r.startswith(b"Positive plastic moment :") or
            r.startswith(b"Negative plastic moment :")]
    if axes != [b"Positive plastic moment :   .12500 (m)", b"Negative plastic moment :   .12500 (m)"]:
        failures.append(f"ordinates {axes}")

for f in failures:
    print("FAILED:", f)
print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
sys.exit(1 if failures else 0)
