"""results.csv of the report read back with numpy and pandas, as they come: the example run
(every field against the run's own summary files) and a run with missing fields and a
frequency of 10 GHz or more.

    results_csv_test.py SOLBOUND SOLBOUND_PLOT SOURCE_DIR
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import numpy as np
    import pandas as pd
except ImportError as missing:
    print("skipped: results.csv is read back with numpy and pandas (%s)" % missing)
    sys.exit(0)

solbound, plot, source = sys.argv[1:4]


def summary(path):
    return [line.split() for line in open(path) if line.strip()]


def check_example(work):
    run = os.path.join(work, "example")
    os.mkdir(run)
    for name in ("INPUT.TXT", "SH.SC", "OP.OC", "LD.LD", "ME.ME"):
        shutil.copy(os.path.join(source, "examples", name), run)
    subprocess.run([solbound, run], check=True, capture_output=True)
    subprocess.run([plot, run], check=True)
    path = os.path.join(run, "report", "results.csv")

    table = pd.read_csv(path)
    array = np.genfromtxt(path, delimiter=",", names=True)
    rectangular = summary(os.path.join(run, "RTEVO.TXT"))
    polar = summary(os.path.join(run, "PTEVO.TXT"))
    device = [line.split() for line in open(os.path.join(run, "ME.ME")) if line.strip()]
    assert len(table) == len(array) == len(rectangular) == 40, len(table)
    for column in ("frequency_Hz", "re", "upper_im", "magnitude_dB", "lower_phase_deg", "u_re",
                   "correlation", "first_order_excess"):
        assert np.issubdtype(table[column].dtype, np.number), column
        assert np.array_equal(table[column].to_numpy(np.float64), array[column]), column
    for i in range(40):
        row = table.iloc[i]
        assert row["point"] == i + 1
        assert row["frequency_Hz"] == round(float(device[i][0]) * 1e6), (i, row["frequency_Hz"])
        r = [float(v) for v in rectangular[i][1:]]
        p = [float(v) for v in polar[i][1:]]
        assert [row[c] for c in ("re", "lower_re", "upper_re", "im", "lower_im", "upper_im")] == r
        assert [row[c] for c in ("magnitude", "lower_magnitude", "upper_magnitude")] == p[:3]
        assert abs(row["magnitude_dB"] - 20 * math.log10(p[0])) < 1e-6
        # Degrees with four decimals: the value to the nearest, the bounds outward.
        value, lower, upper = (math.degrees(radians) for radians in p[3:])
        assert abs(row["phase_deg"] - value) <= 0.5e-4 + 1e-9, i
        assert lower - 1e-4 < row["lower_phase_deg"] <= lower + 1.2e-5, i
        assert upper - 1.2e-5 <= row["upper_phase_deg"] < upper + 1e-4, i
        assert 0 < row["u_re"] < row["upper_re"] - row["lower_re"]
        assert -1 <= row["correlation"] <= 1
        assert 0 <= row["first_order_excess"] < 0.1  # a share of the region's size
    assert table["notes"].isna().all()


def check_missing_fields_and_high_frequency(work):
    run = os.path.join(work, "degenerate")
    shutil.copytree(os.path.join(source, "tests", "data", "plot", "degenerate"), run)
    subprocess.run([plot, run], check=True)
    path = os.path.join(run, "report", "results.csv")
    table = pd.read_csv(path)
    array = np.genfromtxt(path, delimiter=",", names=True)
    assert list(table["frequency_Hz"]) == [500e6, 2500e6, 12345e6], list(table["frequency_Hz"])
    assert math.isnan(table["lower_re_ohm"][1]) and math.isnan(array["lower_re_ohm"][1])
    assert math.isnan(table["upper_im_ohm"][1]) and math.isnan(array["upper_im_ohm"][1])
    assert "frequency from ME.ME" in table["notes"][2], table["notes"][2]
    # No inputs beside the run's files: no statistical estimate, empty fields.
    assert table["u_re_ohm"].isna().all() and np.isnan(array["u_re_ohm"]).all()
    assert "_ohm" in ",".join(table.columns)  # an impedance run


with tempfile.TemporaryDirectory() as work:
    check_example(work)
    check_missing_fields_and_high_frequency(work)
print("results.csv read back with numpy and pandas")
