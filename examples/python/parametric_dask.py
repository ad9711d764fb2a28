"""The parametric study of parametric.py on a Dask cluster: a LocalCluster of this machine's cores, or
the cluster whose scheduler --scheduler names (every worker needs the torva module on its PYTHONPATH).

    PYTHONPATH=build/python python3 examples/python/parametric_dask.py [PROJECT.tv7d] [--scheduler tcp://HOST:8786]
"""

import argparse
import itertools
import os

from dask.distributed import Client, LocalCluster

import torva

import study

HERE = os.path.dirname(os.path.abspath(__file__))


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scheduler", help="address of a running cluster's scheduler (tcp://host:8786)")
    study.add_arguments(parser, "parametric_dask.png")
    return parser.parse_args()


def main():
    args = arguments()
    cluster = None
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        cluster = LocalCluster(n_workers=os.cpu_count(), threads_per_worker=1)
        client = Client(cluster)
    try:
        # The workers import study.py; a remote cluster gets it from here.
        client.upload_file(os.path.join(HERE, "study.py"))
        profile = client.scatter(study.load_profile(args.project), broadcast=True)
        designs = list(itertools.product(args.lengths, args.diameters))
        futures = [client.submit(study.tip_capacities, profile, length, diameter, pure=False)
                   for length, diameter in designs]
        rows = client.gather(futures)
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    units = torva.read_project(args.project).unit_names
    study.print_table(rows, units)
    study.plot(rows, units, args.png)
    print(f"{len(rows)} designs on {'the cluster at ' + args.scheduler if args.scheduler else 'a LocalCluster'}; "
          f"plot in {args.png}")


if __name__ == "__main__":
    main()
