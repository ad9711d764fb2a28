"""Times torva.run against torva-run on one project: the Python module's overhead per run over the C++
runner's, and runs per second from one and two Python threads.

    PYTHONPATH=build/python python3 examples/python/benchmark.py build/bin/torva-run [PROJECT.tv7d] [--runs N]
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import tempfile
import time

import torva

HERE = os.path.dirname(os.path.abspath(__file__))


def runner_seconds_per_run(runner, project, runs, jobs):
    """torva-run on `runs` copies of the project in one call (the process start spread over them)."""
    with tempfile.TemporaryDirectory(prefix="torva-benchmark-") as folder:
        copies = []
        for i in range(runs):
            copy = os.path.join(folder, f"copy{i}.tv7d")
            shutil.copy(project, copy)
            cpt = os.path.splitext(project)[0] + ".cpt"
            if os.path.exists(cpt):
                shutil.copy(cpt, os.path.splitext(copy)[0] + ".cpt")
            copies.append(copy)
        start = time.perf_counter()
        subprocess.run([runner, "-j", str(jobs)] + copies, check=True, stdout=subprocess.DEVNULL)
        return (time.perf_counter() - start) / runs


def python_seconds_per_run(project, runs, threads):
    start = time.perf_counter()
    with concurrent.futures.ThreadPoolExecutor(max_workers=threads) as pool:
        list(pool.map(torva.run, [project] * runs))
    return (time.perf_counter() - start) / runs


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("runner")
    parser.add_argument("project", nargs="?", default=os.path.join(HERE, "..", "offshore-cpt.tv7d"))
    parser.add_argument("--runs", type=int, default=200)
    args = parser.parse_args()

    project = torva.read_project(args.project)
    torva.run(project)  # warm the file cache and the module
    cpp = runner_seconds_per_run(args.runner, args.project, args.runs, 1)
    cpp2 = runner_seconds_per_run(args.runner, args.project, args.runs, 2)
    one = python_seconds_per_run(project, args.runs, 1)
    two = python_seconds_per_run(project, args.runs, 2)
    print(f"{os.path.basename(args.project)}, {args.runs} runs each, {os.cpu_count()} cores")
    print(f"torva-run -j 1   {cpp * 1e3:7.2f} ms per run  {1 / cpp:7.1f} runs/s")
    print(f"torva-run -j 2   {cpp2 * 1e3:7.2f} ms per run  {1 / cpp2:7.1f} runs/s")
    print(f"torva.run 1 thread  {one * 1e3:7.2f} ms per run  {1 / one:7.1f} runs/s"
          f"  (overhead over torva-run {(one - cpp) * 1e3:+.2f} ms, {100 * (one - cpp) / cpp:+.0f} %)")
    print(f"torva.run 2 threads {two * 1e3:7.2f} ms per run  {1 / two:7.1f} runs/s  ({one / two:.2f} x one thread)")


if __name__ == "__main__":
    main()
