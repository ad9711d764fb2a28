"""The torva module against torva-run: the same projects give the same numbers, from files or edited in
Python, in one thread or two; bad input raises torva.Error saying where it is wrong."""

import concurrent.futures
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import numpy

import torva

RUNNER = os.environ["TORVA_RUNNER"]
EXAMPLES = os.environ["TORVA_EXAMPLES"]


def runner_json(path, *options):
    """torva-run's summary of the project at `path` (run where it stands)."""
    done = subprocess.run([RUNNER, "--json", *options, path], capture_output=True, text=True, check=False)
    (project,) = json.loads(done.stdout)["projects"]
    return project


class TorvaTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="torva-test-")
        self.addCleanup(shutil.rmtree, self.folder)

    def copy_example(self, name):
        """The example project `name` (with its CPT data file) copied into the test's folder."""
        for source in glob.glob(os.path.join(EXAMPLES, name + ".*")):
            if os.path.splitext(source)[1] in (".tv7d", ".cpt"):
                shutil.copy(source, self.folder)
        return os.path.join(self.folder, name + ".tv7d")

    def assert_same_as_runner(self, results, summary):
        self.assertEqual(summary["status"], "completed")
        self.assertAlmostEqual(results.tip_depth, summary["tipDepth"], places=9)
        self.assertEqual(list(results.tip), [c["name"] for c in summary["capacities"]])
        for c in summary["capacities"]:
            mine = results.tip[c["name"]]
            for field, key in (("skin_friction", "skinFriction"), ("tip_resistance", "tipResistance"),
                               ("total", "total")):
                self.assertAlmostEqual(getattr(mine, field), c[key], places=6, msg=c["name"] + " " + field)
        numpy.testing.assert_allclose(results.load_settlement.head_load, [s["topLoad"] for s in summary["settlement"]],
                                      rtol=1e-12)

    def test_every_example_gives_the_runners_capacities(self):
        examples = sorted(glob.glob(os.path.join(EXAMPLES, "*.tv7d")))
        self.assertTrue(examples)
        for example in examples:
            name = os.path.splitext(os.path.basename(example))[0]
            with self.subTest(example=name):
                path = self.copy_example(name)
                results = torva.run(path)
                self.assertEqual(results.status, "completed")
                self.assert_same_as_runner(results, runner_json(path))
                # The capacity tables end at the tip with the capacities the engine sums up.
                for method, tip in results.tip.items():
                    table = results.capacity[method]
                    self.assertAlmostEqual(table.depth[-1], results.tip_depth, places=2)
                    self.assertAlmostEqual(table.total[-1], tip.total, delta=1e-3 * max(1.0, abs(tip.total)))
                    self.assertEqual(len(table.depth), len(table.total))

    def test_a_field_cpt_reads_as_arrays_and_runs_as_the_runner_runs_it(self):
        record_file = os.path.join(EXAMPLES, "field-cpt", "offshore-2500.ags")
        record = torva.read_cpt(record_file)
        self.assertEqual((record.format, record.test, len(record)), ("AGS 4", "CPT-14/1", 2500))
        self.assertEqual((record.depth[0], record.depth[-1]), (0.02, 50.0))
        for values in (record.qc, record.fs, record.u2):
            self.assertIsInstance(values, numpy.ndarray)
            self.assertEqual(values.shape, (2500,))
        # The file's first row: 0.5297, 0.0185 and 0.5064 MN/m2, in kPa.
        numpy.testing.assert_allclose([record.qc[0], record.fs[0], record.u2[0]], [529.7, 18.5, 506.4], rtol=1e-12)
        numpy.testing.assert_allclose(record.qt, record.qc + (1 - 0.75) * record.u2, rtol=1e-15)
        for cone in ("qc", "qt"):
            with self.subTest(cone=cone):
                path = self.copy_example("offshore-cpt")
                project = torva.read_project(path)
                torva.attach_cpt(project, record, cone)
                self.assert_same_as_runner(torva.run(project),
                                           runner_json(path, "--cpt", record_file, "--cone", cone))
        with self.assertRaisesRegex(torva.Error, "cone: must be \"qc\" or \"qt\""):
            torva.attach_cpt(project, record, "qs")

    def test_a_field_cpt_that_cannot_be_read_raises_naming_file_and_line(self):
        path = os.path.join(self.folder, "two.ags")
        with open(path, "w") as f:
            f.write('"GROUP","SCPT"\n"HEADING","LOCA_ID","SCPG_TESN","SCPT_DPTH","SCPT_RES"\n'
                    '"UNIT","","","m","MPa"\n"DATA","A","1","1.0","2"\n"DATA","B","1","1.0","3"\n')
        with self.assertRaisesRegex(torva.Error, "two.ags, line 1: the file holds 2 cone tests \\(A/1, B/1\\); choose one"):
            torva.read_cpt(path)
        self.assertEqual(list(torva.read_cpt(path, test="B").qc), [3000.0])

    def test_a_malformed_project_raises_naming_its_line(self):
        path = self.copy_example("pipe-clay-sand")
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        lines[5] = b"0 0 24 twenty 29000000 80 0"
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines))
        for call in (torva.read_project, torva.run):
            with self.assertRaisesRegex(torva.Error, r"pipe-clay-sand\.tv7d, line 6, word 3: found \"24\" after the last value the line holds"):
                call(path)

    def test_a_malformed_project_is_named_by_file_line_and_value_as_the_runner_names_it(self):
        def stray_line_break(lines):  # before the designer line; the job number reads as a number
            lines[2] = b"1042"
            lines.insert(1, b"")

        def ends_after_the_layers(lines):
            del lines[29:]

        def word_for_a_number(lines):
            lines[4] = b"0 0 24 twenty 29000000 80 0"

        # Line and value by counting the records of the example: title, designer and job lines, the
        # control line (4), the pile geometry (5), ..., the last layer point's property line (29).
        cases = (
            (stray_line_break, "line 4, unit system"),
            (ends_after_the_layers, "line 30, extra t-z curve flag"),
            (word_for_a_number, "line 5, inside diameter"),
        )
        for edit, place in cases:
            with self.subTest(edit.__name__):
                path = self.copy_example("pipe-clay-sand")
                with open(path, "rb") as f:
                    lines = f.read().split(b"\r\n")
                edit(lines)
                with open(path, "wb") as f:
                    f.write(b"\r\n".join(lines))
                done = subprocess.run([RUNNER, "--summary", path], capture_output=True, text=True, check=False)
                runner = done.stderr.split("torva-run: ", 1)[-1].split(": ", 1)[0]
                self.assertEqual(runner, path + ", " + place, done.stderr)
                for call in (torva.read_project, torva.run):
                    with self.assertRaises(torva.Error) as raised:
                        call(path)
                    self.assertTrue(str(raised.exception).startswith(runner + ": "), str(raised.exception))

    def test_a_run_the_checks_refuse_raises_with_the_reason(self):
        project = torva.Project()  # a new project has no modulus of elasticity yet
        with self.assertRaisesRegex(torva.Error, "Modulus of Elasticity should be greater than zero"):
            torva.run(project)

    def test_a_run_stopped_by_a_value_set_in_python_names_the_project_and_the_field(self):
        path = self.copy_example("pipe-clay-sand")
        # Each value passes its own field's check; the analysis refuses it beside the others. The run
        # reads a private copy of the project, which no message names by its path or its lines.
        cases = (
            (lambda p: setattr(p.pile, "stickup_length", 200),
             "pile.stickup_length: must be less than the total pile length, so that the pile is embedded"),
            (lambda p: setattr(p.pile, "inner_diameter", 100),
             "pile.inner_diameter: must be less than the outside diameter"),
            (lambda p: setattr(p.options, "increment_length", 100),
             "options.increment_length: 100 is longer than the embedded length of the pile, 80"),
            (lambda p: setattr(p.layers[4], "bottom", 10),
             "layers[4].bottom: 10 lies above the point before it, at 72"),
        )
        for edit, said in cases:
            with self.subTest(said):
                project = torva.read_project(path)
                edit(project)
                with self.assertRaises(torva.Error) as raised:
                    torva.run(project)
                self.assertEqual(str(raised.exception), path + ": the run stopped\n" + said)

    def test_a_value_the_file_cannot_hold_or_the_analysis_refuses_is_refused_where_it_is_set(self):
        path = self.copy_example("pipe-clay-sand")
        project = torva.read_project(path)
        before = torva.run(project)
        layers = project.layers
        sand = next(i for i, layer in enumerate(layers) if layer.soil_type == "sand")  # layers[2]
        nan, inf = float("nan"), float("inf")
        # (view, field, value, message). A NaN or an infinity is saved as a word no reader takes; a whole
        # number out of the 32-bit range was stored as -2147483648 and run.
        cases = (
            (project.pile, "total_length", nan, r"^pile\.total_length: nan is not a number a project file can hold$"),
            (project.pile, "outer_diameter", -inf, r"^pile\.outer_diameter: -inf is not a number"),
            (project.options, "tension_factor", inf, r"^options\.tension_factor: inf is not a number"),
            (layers[0], "bottom", nan, r"^layers\[0\]\.bottom: nan is not a number"),
            (layers[sand].top, "blow_count", 1e300, r"^layers\[2\]\.top\['blow_count'\]: 1e\+300 is outside the range "
                                                    r"0 to 100$"),
            (layers[sand].base, "blow_count", nan, r"^layers\[2\]\.base\['blow_count'\]: nan is not a number"),
            (layers[sand].top, "blow_count", 101, r"blow_count'\]: 101 is outside the range 0 to 100$"),
            (layers[sand].top, "blow_count", 2.5, r"blow_count'\]: 2\.5 is not a whole number$"),
            (layers[0].top, "adhesion_method", 5, r"^layers\[0\]\.top\['adhesion_method'\]: 5 is outside the range "
                                                  r"0 to 4$"),
            (layers[0].top, "su", inf, r"^layers\[0\]\.top\['su'\]: inf is not a number"),
            # Values the analysis refuses: a modulus of 0 or less, an increment of 0, a print interval
            # below 1 or wider than the 500 nodes of the longest grid.
            (project.pile, "elastic_modulus", 0, r"^pile\.elastic_modulus: 0 must be greater than 0$"),
            (project.options, "increment_length", 0, r"^options\.increment_length: 0 is outside the range 1e-06 to 500$"),
            (project.options, "print_interval", 0, r"^options\.print_interval: 0 is outside the range 1 to 500$"),
            (project.options, "print_interval", 501, r"^options\.print_interval: 501 is outside the range 1 to 500$"),
            (project.pile, "pile_type", 8, r"^pile\.pile_type: 8 is outside the range 1 to 7$"),
            # Negative sizes mean nothing; a negative limit would be taken as no limit.
            (project.pile, "inner_diameter", -1, r"^pile\.inner_diameter: -1 must not be less than 0$"),
            (layers[1], "max_side_friction", -0.5, r"^layers\[1\]\.max_side_friction: -0\.5 must not be less than 0$"),
        )
        for view, field, value, message in cases:
            item = isinstance(view, torva.PropertyRow)
            old = view[field] if item else getattr(view, field)
            with self.subTest(field=field, value=value):
                with self.assertRaisesRegex(ValueError, message):
                    if item:
                        view[field] = value
                    else:
                        setattr(view, field, value)
                self.assertEqual(view[field] if item else getattr(view, field), old)
        # Nothing refused reached the project: it saves, reads back and runs as before.
        saved = os.path.join(self.folder, "saved.tv7d")
        project.save(saved)
        after = torva.run(torva.read_project(saved))
        self.assertEqual(after.tip["API"].total, before.tip["API"].total)

    def test_a_project_edited_in_python_runs_as_its_saved_file_does(self):
        project = torva.read_project(self.copy_example("pipe-clay-sand"))
        before = torva.run(project)
        project.pile.total_length = project.pile.total_length - 20
        project.layers[0].top["unit_weight"] = 105
        project.methods = ["FHWA", "API", "NGI"]
        edited = os.path.join(self.folder, "edited.tv7d")
        project.save(edited)
        self.assertEqual(project.file, edited)
        after = torva.run(project)
        self.assertEqual(list(after.tip), ["FHWA", "API", "NGI"])
        self.assertLess(after.tip["API"].total, before.tip["API"].total)
        self.assert_same_as_runner(after, runner_json(edited))
        again = torva.read_project(edited)
        self.assertEqual(again.pile.total_length, project.pile.total_length)
        self.assertEqual(again.layers[0].top["unit_weight"], 105)

    def test_results_are_for_the_tip_the_increment_reaches(self):
        # 80 ft embedded at 0.7 ft: 114 whole increments reach 79.8 ft, and the run says so.
        project = torva.read_project(self.copy_example("pipe-clay-sand"))
        project.options.increment_length = 0.7
        results = torva.run(project)
        self.assertAlmostEqual(results.tip_depth, 114 * 0.7, places=9)
        self.assertAlmostEqual(results.capacity["API"].depth[-1], results.tip_depth, places=2)
        self.assertIn("warning: the increment of 0.7 ft does not divide the embedded length of 80.00 ft: the results "
                      "are for a pile tip at 79.80 ft; an increment of 0.695652 or 0.7017544 ft reaches the tip",
                      results.messages)
        # The head load never exceeds the capacity the load transfer is built from.
        self.assertLessEqual(max(results.load_settlement.head_load), results.tip["API"].total * (1 + 1e-12))

    def test_codes_read_as_words_and_units_convert(self):
        project = torva.read_project(self.copy_example("pipe-clay-sand"))
        self.assertEqual(project.units, "english")
        self.assertEqual(project.unit_names["length"], "ft")
        self.assertEqual({layer.soil_type for layer in project.layers}, {"sand", "clay"})
        self.assertEqual(project.options.load_direction, "compression")
        length = project.pile.total_length
        project.units = "si"
        self.assertAlmostEqual(project.pile.total_length, length * 0.3048, places=6)
        with self.assertRaises(ValueError):
            project.layers[0].soil_type = "peat"
        layer = project.add_layer("silt")
        self.assertEqual(layer.soil_type, "silt")
        self.assertIn("su", layer.top.keys())

    def test_a_unit_switch_keeps_the_api_limit_request_and_the_answer(self):
        project = torva.read_project(self.copy_example("pipe-clay-sand"))
        sands = [layer for layer in project.layers if layer.soil_type == "sand"]
        for sand in sands:
            sand.max_side_friction = 9999000  # 9999 kips/ft^2: the API limit table
            sand.max_end_bearing = 0  # no limit of the engineer's own
        english = torva.run(project)
        project.units = "si"
        self.assertEqual([sand.max_side_friction for sand in sands], [9999] * len(sands))
        self.assertEqual([sand.max_end_bearing for sand in sands], [0] * len(sands))
        self.assertEqual(project.options.increment_length, 0.3048)  # 1 ft, exactly
        si = torva.run(project)
        for method, tip in english.tip.items():
            # kips to kN: 4.4482216152605 kN in a kip.
            self.assertAlmostEqual(si.tip[method].total / 4.4482216152605, tip.total, delta=1e-3 * tip.total,
                                   msg=method)
        project.units = "english"
        self.assertEqual([sand.max_side_friction for sand in sands], [9999000] * len(sands))
        self.assertEqual(project.options.increment_length, 1)

    def test_two_threads_give_what_one_gives(self):
        project = torva.read_project(self.copy_example("offshore-cpt"))
        alone = torva.run(project)
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            together = list(pool.map(torva.run, [project] * 4))
        for results in together:
            self.assertEqual(list(results.capacity), list(alone.capacity))
            for method, table in alone.capacity.items():
                numpy.testing.assert_array_equal(results.capacity[method].total, table.total)
            numpy.testing.assert_array_equal(results.load_settlement.head_movement, alone.load_settlement.head_movement)
            for mine, theirs in zip(results.tz_curves, alone.tz_curves):
                numpy.testing.assert_array_equal(mine.t, theirs.t)

    def test_a_save_in_another_thread_during_a_run_leaves_the_run_the_project_it_was_given(self):
        path = self.copy_example("pipe-clay-sand")
        elsewhere = os.path.join(self.folder, "elsewhere.tv7d")
        # With the switch interval this long a thread waiting for the interpreter lock gets it only when
        # the holder lets go: the saving thread, made to wait for it, saves the project under another
        # name as soon as the run releases the lock to compute.
        self.addCleanup(sys.setswitchinterval, sys.getswitchinterval())
        sys.setswitchinterval(1000)
        for attempt in range(10):
            project = torva.read_project(path)
            project.layers[4].bottom = 81  # the run stops: the profile ends above 80 ft plus two diameters
            go = threading.Event()

            def save_elsewhere():
                go.wait()
                project.save(elsewhere)

            saver = threading.Thread(target=save_elsewhere)
            saver.start()
            go.set()
            settled = time.monotonic() + 0.05  # the saver wakes and waits for the lock, which this holds
            while time.monotonic() < settled:
                pass
            with self.assertRaises(torva.Error) as raised:
                torva.run(project)
            saver.join()
            self.assertEqual(project.file, elsewhere)
            self.assertTrue(str(raised.exception).startswith(path + ": the run stopped\n"),
                            f"attempt {attempt}: {raised.exception}")

    def test_the_first_runs_of_a_process_may_come_from_two_threads(self):
        path = self.copy_example("pipe-clay-sand")
        script = ("import concurrent.futures, sys, torva\n"
                  "with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:\n"
                  "    totals = [r.tip['API'].total for r in pool.map(torva.run, [sys.argv[1]] * 2)]\n"
                  "print(totals[0] == totals[1])\n")
        done = subprocess.run([sys.executable, "-c", script, path], capture_output=True, text=True, timeout=60)
        self.assertEqual(done.stdout.strip(), "True", done.stderr)


if __name__ == "__main__":
    unittest.main()
